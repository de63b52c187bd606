#include "tav/title/ChooseCountryListItem.h"

#include "tav/data/GameSetting.h"
#include "tav/ui/CheckBoxAdvance.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ScaledBitmap.h"
#include "tav/ui/ZoTextLabel.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

namespace tav {

using zokr::Zo;

ChooseCountryListItem::ChooseCountryListItem(double width, double height, bool checked, std::string localeID,
                                             std::function<void(const std::string&)> callback)
    : checked_(checked)
    , localeID_(std::move(localeID))
    , callback_(std::move(callback))
{
    this->width = width;
    this->height = height;
}

std::string ChooseCountryListItem::fontOf(const std::string& localeID)
{
    if (Zo::isAndroidPlatform() && localeID == "ko")
        return "__gulim";
    if (localeID == "th")
        return "__tahoma";
    if (Zo::isAndroidPlatform() && Zo::getLocale() == "ko")
        return "_ゴシック";
    return CommonUIDesc::gothicFontName;
}

void ChooseCountryListItem::setup()
{
    const plat::Bitmap frameBitmap = ScaledBitmap::createScale9GridBitmapData("btn_stagemode_def", 7, 7, 2, 2, width, height);
    auto frame = std::make_shared<zokr::ZoSprite>(0, 0);
    frame->load(frameBitmap.empty() ? plat::Bitmap(int(width), int(height), 0xFFEEEEEE) : frameBitmap);
    add(frame);

    checkButton_ = std::make_shared<CheckBoxAdvance>(checked_, localeID_, [this](bool checked, const std::any&) {
        if (checked && callback_)
            callback_(localeID_);
    }, true);
    // The box and the label stand in the middle of the row: the box by its touch area, which is
    // the box picture's, not by the taller canvas the picture is stamped into.
    checkButton_->x = 10;
    checkButton_->y = (height - checkButton_->height) / 2;
    add(checkButton_);

    labelFont_ = fontOf(localeID_);
    // White: the row's frame is the dark one of the stage modes, on which a dark label cannot be read.
    label_ = std::make_shared<ZoTextLabel>(100, (height - 30) / 2, uint32_t(width - 110), labelFont_, 26, std::nullopt,
                                           0xFFFFFFFF, "left");
    label_->setText(GameSetting::getUIText("word.locale." + localeID_));
    label_->y = (height - label_->height) / 2;
    add(label_);
}

void ChooseCountryListItem::changeCheckBoxSelected(bool checked)
{
    checked_ = checked;
    if (checkButton_)
        checkButton_->check(checked);
}

bool ChooseCountryListItem::isChecked() const { return checkButton_ ? checkButton_->check() : checked_; }

} // namespace tav

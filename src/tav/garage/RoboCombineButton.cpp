/*
 * Composes the button's face as one bitmap and draws it anew whenever the price is refreshed. The
 * constructor starts loading the caption picture, setup() makes the two text fields, and refresh()
 * draws with both. Setup belongs after loading is done, because a caption that has not arrived is
 * left off that drawing and nothing here redraws it by itself.
 */
#include "tav/garage/RoboCombineButton.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/ScaledBitmap.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"

#include "platform/bitmap/ColorTransform.h"

namespace tav {

namespace {

constexpr const char* CAPTION = "txt_combine";
constexpr int PRICE_TEXT_WIDTH = 130;

} // namespace

RoboCombineButton::RoboCombineButton(int32_t price) : loads_(std::make_shared<UiLoads>()), price_(price)
{
    UiPorts::assetSource().loadLocaleUI(CAPTION, loads_->into(CAPTION));
}

bool RoboCombineButton::isLoaded() const { return loads_->done(); }

void RoboCombineButton::setup()
{
    width = WIDTH;
    height = HEIGHT;
    UiTextStyle style;
    style.font = CommonUIDesc::headlineFontName;
    style.size = 26;
    style.width = PRICE_TEXT_WIDTH;
    style.color = 0xFFFFFF;
    style.bold = true;
    style.align = plat::TextAlign::RIGHT;
    style.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK);
    priceText_ = UiTextFields::make(style);
    UiTextStyle dash;
    dash.font = CommonUIDesc::numberFontName;
    dash.size = 24;
    dash.width = PRICE_TEXT_WIDTH;
    dash.color = 0xFFFFFF;
    dash.align = plat::TextAlign::RIGHT;
    dashText_ = UiTextFields::make(dash, "---");
    refresh(price_);
}

// Before setup() has made the text fields this just stores the price, which setup() then draws as
// its last step.
void RoboCombineButton::refresh(int32_t price)
{
    price_ = price;
    if (!priceText_)
        return;
    plat::Bitmap face = ScaledBitmap::createScale9GridBitmapData("btn_matorange", 15, 15, 2, 2, WIDTH, HEIGHT);
    plat::Bitmap box = ScaledBitmap::createScale9GridBitmapData("mat_white", 7, 7, 2, 2, PRICE_BOX_WIDTH, PRICE_BOX_HEIGHT);
    plat::ColorTransform tint;
    // Each byte of the tint becomes the factor for its channel: 0xC3 is 195, so red is scaled by
    // 195 / 255, about 0.76, and blue by 0. The coin and the text are stamped afterwards and so
    // keep their own colours.
    tint.redMultiplier = ((PRICE_BOX_TINT >> 16) & 0xFF) / 255.0;
    tint.greenMultiplier = ((PRICE_BOX_TINT >> 8) & 0xFF) / 255.0;
    tint.blueMultiplier = (PRICE_BOX_TINT & 0xFF) / 255.0;
    box.colorTransform(box.rect(), tint);
    if (const auto coin = CommonUIDesc::builtIn("money_32x32"))
        UiCanvas::stamp(box, coin->bitmap, LayoutManager::LEFT_MIDDLE, 6, 0);
    // Zero counts as a price and is written as a number; a negative value picks the dashes.
    plat::TextField& text = price >= 0 ? *priceText_ : *dashText_;
    shownPrice_ = price >= 0 ? CommonUIDesc::getNumStringCommas(price) : "---";
    UiTextFields::setText(text, shownPrice_);
    UiCanvas::stamp(box, text, LayoutManager::RIGHT_MIDDLE, -6, 0);
    UiCanvas::stamp(face, box, LayoutManager::RIGHT_MIDDLE, -16, 0);
    if (const auto caption = loads_->get(CAPTION))
        UiCanvas::stamp(face, *caption, LayoutManager::LEFT_MIDDLE, 24, 0);
    showFace(face);
}

void RoboCombineButton::dispose()
{
    loads_->dispose();
    ButtonBase::dispose();
}

} // namespace tav

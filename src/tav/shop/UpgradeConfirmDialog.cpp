/*
 * Paints the confirm window for one upgrade and leaves the buttons and the answer to the
 * ShopDialog base, which gets the callback. show builds the dialog, pushes it and returns it. The
 * level is read once, in the constructor, and drawWindow takes both the level pair and the price
 * from that value, so they match even if the user data changes while the window is open.
 * drawWindow also keeps the strings it painted, so the accessors give empty strings before the
 * first drawing.
 */
#include "tav/shop/UpgradeConfirmDialog.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/UiTextFields.h"

namespace tav {

namespace dc = panelcanvas;

namespace {

// Heights of the three rules that split the window. The price row is the lowest thing drawn here:
// it starts at 180 + 64 = 244 and is 40 high, so it ends at 284, above the rule at 300.
constexpr int TITLE_LINE = 60;
constexpr int TEXT_LINE = 180;
constexpr int BUTTON_LINE = 300;

ShopDialog::Look upgradeLook()
{
    ShopDialog::Look look;
    look.width = UpgradeConfirmDialog::WINDOW_WIDTH;
    look.height = UpgradeConfirmDialog::WINDOW_HEIGHT;
    return look;
}

} // namespace

// The upgrade must not be null, since its id is read here. level_ is initialised from data_
// because the parameter has already been moved from, so data_ has to stay declared before level_
// in the class.
UpgradeConfirmDialog::UpgradeConfirmDialog(std::shared_ptr<UpgradeDefWrapper> upgrade, Callback callback)
    : ShopDialog(upgradeLook(), std::move(callback))
    , data_(std::move(upgrade))
    , level_(UserDataWrapper::wrapper.getUpgradeLevel(data_->getId()))
{
}

std::shared_ptr<UpgradeConfirmDialog> UpgradeConfirmDialog::show(std::shared_ptr<UpgradeDefWrapper> upgrade, Callback callback)
{
    auto dialog = std::make_shared<UpgradeConfirmDialog>(std::move(upgrade), std::move(callback));
    ZoUtil::pushState(dialog);
    return dialog;
}

std::string UpgradeConfirmDialog::shortDescription(std::string description)
{
    // No space is put in place of the break, and later breaks stay: "a\nb\nc" becomes "ab\nc".
    if (const size_t at = description.find('\n'); at != std::string::npos)
        description.erase(at, 1);
    return description;
}

void UpgradeConfirmDialog::drawWindow(plat::Bitmap& window)
{
    drawRules(window, {TITLE_LINE, TEXT_LINE, BUTTON_LINE});
    auto title = dc::text(30, WINDOW_WIDTH - 20, 0xFFFFFFFF, plat::TextAlign::CENTER);
    dc::place(window, *title, GameSetting::getUIText("confirm.title.upgrade"), 10, (TITLE_LINE - title->height()) / 2);
    auto name = dc::text(30, WINDOW_WIDTH - 30, 0xFFFFE040, plat::TextAlign::CENTER);
    UiTextFields::setText(*name, data_->getName());
    dc::place(window, *name, data_->getName(), 15, TITLE_LINE + 8);
    shownDescription_ = shortDescription(data_->getDesc());
    auto desc = dc::text(20, WINDOW_WIDTH - 40, 0xFFFFFFFF, plat::TextAlign::CENTER);
    desc->setWordWrap(true);
    // Placed by the measured height of the name, so a taller name pushes the description down.
    dc::place(window, *desc, shownDescription_, 20, TITLE_LINE + 14 + name->textHeight());

    shownLevels_ = std::to_string(level_) + " > " + std::to_string(level_ + 1);
    auto now = dc::text(30, 120, 0xFFFFFFFF, plat::TextAlign::RIGHT, true, CommonUIDesc::numberFontName);
    UiTextFields::setText(*now, std::to_string(level_));
    dc::place(window, *now, std::to_string(level_), WINDOW_WIDTH / 2.0 - 150, TEXT_LINE + 12);
    if (const auto arrow = CommonUIDesc::builtIn("status_arrow1"); arrow && !arrow->bitmap.empty())
        dc::drawAt(window, arrow->bitmap, (WINDOW_WIDTH - arrow->bitmap.width()) / 2.0,
                   TEXT_LINE + 12 + (now->textHeight() - arrow->bitmap.height()) / 2);
    auto next = dc::text(30, 120, 0xFFFFE040, plat::TextAlign::LEFT, true, CommonUIDesc::numberFontName);
    dc::place(window, *next, std::to_string(level_ + 1), WINDOW_WIDTH / 2.0 + 30, TEXT_LINE + 12);

    auto caption = dc::text(22, 200, 0xFFFFFFFF, plat::TextAlign::RIGHT);
    UiTextFields::setText(*caption, GameSetting::getUIText("confirm.upgrade.expense"));
    const double priceTop = TEXT_LINE + 64;
    dc::place(window, *caption, GameSetting::getUIText("confirm.upgrade.expense"), 30, priceTop + (40 - caption->textHeight()) / 2);
    const int boxX = 250;
    dc::drawAt(window, dc::frame("mat_black1", 8, 200, 40), boxX, priceTop);
    // Without the icon the price keeps its place, as its position does not depend on the icon's
    // width.
    if (const auto icon = CommonUIDesc::builtIn(data_->typeGameMoney() ? "money" : "magicstone"); icon && !icon->bitmap.empty())
        dc::drawAt(window, icon->bitmap, boxX + 4, priceTop + (40 - icon->bitmap.height()) / 2.0);
    // The price is looked up by the level already held, not the one being bought: going from 3 to
    // 4 costs getExpense(3). UpgradeState::buy and the panel's refresh use the same rule.
    shownPrice_ = CommonUIDesc::getNumStringCommas(data_->getExpense(level_));
    auto price = dc::text(26, 140, 0xFFFFFFFF, plat::TextAlign::RIGHT, false, CommonUIDesc::numberFontName);
    UiTextFields::setText(*price, shownPrice_);
    dc::place(window, *price, shownPrice_, boxX + 52, priceTop + (40 - price->textHeight()) / 2);
}

} // namespace tav

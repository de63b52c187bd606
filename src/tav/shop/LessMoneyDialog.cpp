/*
 * Describes a shortage by its type and passes the player's choice back through the callback. The
 * type picks the title and the shop button's caption, while the message key comes from the caller.
 * show() builds the dialog and pushes it as a state; drawWindow() looks the texts up and keeps
 * them as shown.
 */
#include "tav/shop/LessMoneyDialog.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/ui/ButtonBase.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/UiTextFields.h"

namespace tav {

namespace dc = panelcanvas;

namespace {

constexpr int TITLE_LINE = 70;
constexpr int BAND_BOTTOM = 206;

// Runs before the dialog exists, to feed the base constructor, and so works from the type alone.
ShopDialog::Look lookOf(int32_t type)
{
    ShopDialog::Look look;
    look.width = LessMoneyDialog::WINDOW_WIDTH;
    look.height = LessMoneyDialog::WINDOW_HEIGHT;
    look.confirmCaption = LessMoneyDialog::shopCaption(type);
    look.cancelCaption = "txt_back";
    look.confirmSound = ButtonBase::TYPE_NORMAL;
    return look;
}

} // namespace

std::string LessMoneyDialog::titleKey(int32_t type)
{
    switch (type) {
    case TYPE_STAMINA:
        return "less.stamina.title";
    case TYPE_METAL:
        return "less.metal.title";
    case TYPE_CHARGE_METAL:
        return "less.charge.metal.title";
    default:
        return "less.money.title";
    }
}

std::string LessMoneyDialog::shopCaption(int32_t type)
{
    return type == TYPE_METAL || type == TYPE_CHARGE_METAL ? "txt_buygem" : "txt_charge";
}

// The base is initialised before arguments_, so type and answer are read before the arguments are
// moved away.
LessMoneyDialog::LessMoneyDialog(LessMoneyArguments arguments)
    : ShopDialog(lookOf(arguments.type), arguments.answer)
    , arguments_(std::move(arguments))
{
}

std::shared_ptr<LessMoneyDialog> LessMoneyDialog::show(int32_t type, const std::string& message, Callback callback)
{
    auto dialog = std::make_shared<LessMoneyDialog>(LessMoneyArguments{type, message, std::move(callback)});
    ZoUtil::pushState(dialog);
    return dialog;
}

void LessMoneyDialog::drawWindow(plat::Bitmap& window)
{
    drawRules(window, {TITLE_LINE, BAND_BOTTOM});
    // The band fills the space between the rules from 74 to 206, 4 below the upper one.
    drawBand(window, TITLE_LINE + 4, BAND_BOTTOM - TITLE_LINE - 4);
    shownTitle_ = GameSetting::getUIText(titleKey(arguments_.type));
    auto title = dc::text(33, WINDOW_WIDTH - 20, 0xFFFFFFFF, plat::TextAlign::CENTER);
    dc::place(window, *title, shownTitle_, 10, (TITLE_LINE - title->height()) / 2);
    shownMessage_ = GameSetting::getUIText(arguments_.messageKey);
    auto message = dc::text(25, MESSAGE_WIDTH, 0xFFFFFFFF, plat::TextAlign::CENTER);
    message->setWordWrap(true);
    // Wrapping and text must be set before textHeight() is read below: a message 50 high is
    // centred at y 70 + (136 - 50) / 2 = 113.
    UiTextFields::setText(*message, shownMessage_);
    const double bandHeight = BAND_BOTTOM - TITLE_LINE;
    dc::place(window, *message, shownMessage_, (WINDOW_WIDTH - MESSAGE_WIDTH) / 2.0,
              TITLE_LINE + (bandHeight - message->textHeight()) / 2);
}

} // namespace tav

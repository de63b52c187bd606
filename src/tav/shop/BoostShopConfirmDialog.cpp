/*
 * Asks whether to buy one boost offer. The constructor requests the ticket picture through the
 * loads of ShopDialog, show() pushes the dialog as a state, and drawWindow paints the whole
 * content into the window bitmap. The price and balance texts are kept as drawn, so shownPrice()
 * and shownHeld() are empty until the window has been drawn.
 */
#include "tav/shop/BoostShopConfirmDialog.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/shop/BoostShopListItem.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"

namespace tav {

namespace dc = panelcanvas;

namespace {

constexpr int TITLE_LINE = 62;
constexpr int OFFER_LINE = 170;
constexpr int BUTTON_LINE = 330;
constexpr const char* TICKET = "ticket";

ShopDialog::Look boostLook()
{
    ShopDialog::Look look;
    look.width = BoostShopConfirmDialog::WINDOW_WIDTH;
    look.height = BoostShopConfirmDialog::WINDOW_HEIGHT;
    return look;
}

} // namespace

BoostShopConfirmDialog::BoostShopConfirmDialog(std::shared_ptr<BoostShopItemDef> offer, Callback callback)
    : ShopDialog(boostLook(), std::move(callback))
    , def_(std::move(offer))
{
    // The offer itself must not be null, but it may lack an item; the picture is then requested
    // with id 0.
    UiPorts::assetSource().loadBoost(def_->item ? def_->item->id : 0, loads_->into(TICKET));
}

std::shared_ptr<BoostShopConfirmDialog> BoostShopConfirmDialog::show(std::shared_ptr<BoostShopItemDef> offer, Callback callback)
{
    auto dialog = std::make_shared<BoostShopConfirmDialog>(std::move(offer), std::move(callback));
    ZoUtil::pushState(dialog);
    return dialog;
}

void BoostShopConfirmDialog::drawWindow(plat::Bitmap& window)
{
    drawRules(window, {TITLE_LINE, OFFER_LINE, BUTTON_LINE});
    auto title = dc::text(30, WINDOW_WIDTH - 20, 0xFFFFFFFF, plat::TextAlign::CENTER);
    dc::place(window, *title, GameSetting::getUIText("confirm.title.buy"), 10, (TITLE_LINE - title->height()) / 2);
    const plat::Bitmap offer = BoostShopListItem::drawOffer(*def_, loads_->get(TICKET), OFFER_WIDTH, OFFER_HEIGHT, OFFER_WIDTH - 12);
    // Centres the offer between the two upper rules: 62 + (170 - 62 - 80) / 2 puts its top at 76,
    // leaving 14 pixels above and below.
    dc::drawAt(window, offer, (WINDOW_WIDTH - OFFER_WIDTH) / 2.0, TITLE_LINE + (OFFER_LINE - TITLE_LINE - OFFER_HEIGHT) / 2.0);

    auto question = dc::text(24, WINDOW_WIDTH - 30, 0xFFFFFFFF, plat::TextAlign::CENTER);
    UiTextFields::setText(*question, GameSetting::getUIText("confirm.use.metal"));
    dc::place(window, *question, GameSetting::getUIText("confirm.use.metal"), 15, OFFER_LINE + 10);
    const int boxWidth = 174;
    const int boxX = (WINDOW_WIDTH - boxWidth) / 2;
    // The price box follows the height of the question, so a translation that wraps pushes it
    // down. With a text height of 28 the box starts at 170 + 16 + 28 = 214 and ends at 258, and
    // the held line starts at 266. All of it has to stay above BUTTON_LINE, 330.
    const double boxY = OFFER_LINE + 16 + question->textHeight();
    dc::drawAt(window, dc::frame("mat_black1", 8, boxWidth, 44), boxX, boxY);
    if (const auto stone = CommonUIDesc::builtIn("magicstone"); stone && !stone->bitmap.empty())
        dc::drawAt(window, stone->bitmap, boxX + 6, boxY + (44 - stone->bitmap.height()) / 2.0);
    shownPrice_ = CommonUIDesc::getNumStringCommas(def_->price);
    auto price = dc::text(28, boxWidth - 60, 0xFFFFFFFF, plat::TextAlign::RIGHT, false, CommonUIDesc::numberFontName);
    // The text has to be set before place is called, because the y argument already measures its
    // height to centre it in the box.
    UiTextFields::setText(*price, shownPrice_);
    dc::place(window, *price, shownPrice_, boxX + 50, boxY + (44 - price->textHeight()) / 2);
    // The balance is read while drawing, so the line shows what was held at that moment and does
    // not follow later changes.
    shownHeld_ = GameSetting::replaceFirst(GameSetting::getUIText("confirm.has.metal"), "%1",
                                           CommonUIDesc::getNumStringCommas(UserDataWrapper::wrapper.getMetal()));
    auto held = dc::text(22, WINDOW_WIDTH - 30, 0xFFB8E6FF, plat::TextAlign::CENTER);
    dc::place(window, *held, shownHeld_, 15, boxY + 52);
}

} // namespace tav

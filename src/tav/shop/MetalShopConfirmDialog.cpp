/*
 * Asks for a last yes or no on a pack and draws what it costs. Kind 3 is paid in real money and
 * shows a currency mark with its price; the other kinds show the stone picture and also the
 * premium currency held. drawWindow() lays the window out from top to bottom and leaves the price
 * box to drawPrice(). Both keep the texts they drew, and the answer goes to the callback given at
 * construction.
 */
#include "tav/shop/MetalShopConfirmDialog.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/shop/MetalShopListItem.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/Zo.h"

namespace tav {

using zokr::Zo;
namespace dc = panelcanvas;

namespace {

constexpr int TITLE_LINE = 62;
constexpr int PANEL_LINE = 178;
constexpr int PRICE_TOP = 192;
constexpr int PRICE_HEIGHT = 44;
constexpr int BUTTON_LINE = 330;

ShopDialog::Look confirmLook()
{
    ShopDialog::Look look;
    look.width = MetalShopConfirmDialog::WINDOW_WIDTH;
    look.height = MetalShopConfirmDialog::WINDOW_HEIGHT;
    return look;
}

} // namespace

// The price comes separately from the item, since for real money it is the store's own. The item
// must not be null: drawing reads its value.
MetalShopConfirmDialog::MetalShopConfirmDialog(int32_t kind, std::shared_ptr<MetalShopItemDef> item, double price,
                                               Callback callback)
    : ShopDialog(confirmLook(), std::move(callback))
    , kind_(kind)
    , item_(std::move(item))
    , price_(price)
{
}

std::shared_ptr<MetalShopConfirmDialog> MetalShopConfirmDialog::show(int32_t kind, std::shared_ptr<MetalShopItemDef> item,
                                                                     double price, Callback callback)
{
    auto dialog = std::make_shared<MetalShopConfirmDialog>(kind, std::move(item), price, std::move(callback));
    ZoUtil::pushState(dialog);
    return dialog;
}

int MetalShopConfirmDialog::priceBoxWidth() const
{
    // The wider box is needed for the wider fields in drawPrice(): 60 + 180 fit into 274, and 40 +
    // 110 into 174.
    return Zo::isLocaleTovanel() ? PUBLISHER_PRICE_BOX_WIDTH : PRICE_BOX_WIDTH;
}

void MetalShopConfirmDialog::drawWindow(plat::Bitmap& window)
{
    drawRules(window, {TITLE_LINE, PANEL_LINE, BUTTON_LINE});
    auto title = dc::text(30, WINDOW_WIDTH - 20, 0xFFFFFFFF, plat::TextAlign::CENTER);
    dc::place(window, *title, GameSetting::getUIText("confirm.title.buy"), 10, (TITLE_LINE - title->height()) / 2);

    const auto icon = CommonUIDesc::builtIn(MetalShopListItem::iconOf(kind_, true));
    const double panelHeight = PANEL_LINE - TITLE_LINE;
    // The amount starts here when there is no icon to draw.
    double amountX = 40;
    if (icon && !icon->bitmap.empty()) {
        // The panel is 116 high and the icon gets at most 100 of it: one 200 high is halved, a
        // smaller one keeps its size.
        const double scale = std::min(1.0, (panelHeight - 16) / icon->bitmap.height());
        const plat::Bitmap large = icon->bitmap.scaled(int(icon->bitmap.width() * scale), int(icon->bitmap.height() * scale));
        dc::drawAt(window, large, 60, TITLE_LINE + (panelHeight - large.height()) / 2);
        // An icon drawn 80 wide puts the amount at 160, which leaves it 510 - 160 - 30 = 320.
        amountX = 60 + large.width() + 20;
    }
    shownAmount_ = GameSetting::replaceFirst(GameSetting::getUIText("shop.metal.value"), "%1",
                                             CommonUIDesc::getNumStringCommas(item_->value));
    auto amount = dc::text(34, WINDOW_WIDTH - amountX - 30, 0xFFFFFFFF, plat::TextAlign::LEFT, true,
                           CommonUIDesc::numberFontName);
    // The text is set before placing because the centring on the next line needs its measured
    // height.
    UiTextFields::setText(*amount, shownAmount_);
    dc::place(window, *amount, shownAmount_, amountX, TITLE_LINE + (panelHeight - amount->textHeight()) / 2);

    drawPrice(window, PRICE_TOP);

    shownQuestion_ = GameSetting::getUIText(kind_ == 3 ? "confirm.use.realmoney" : "confirm.use.metal");
    auto question = dc::text(24, WINDOW_WIDTH - 30, 0xFFFFFFFF, plat::TextAlign::CENTER);
    dc::place(window, *question, shownQuestion_, 15, PRICE_TOP + PRICE_HEIGHT + 12);
    // For kind 3 the balance plays no part, so the line is left out and shownHeld_ stays empty.
    if (kind_ != 3) {
        shownHeld_ = GameSetting::replaceFirst(GameSetting::getUIText("confirm.has.metal"), "%1",
                                               CommonUIDesc::getNumStringCommas(UserDataWrapper::wrapper.getMetal()));
        auto held = dc::text(22, WINDOW_WIDTH - 30, 0xFFB8E6FF, plat::TextAlign::CENTER);
        // The line follows the question's measured height: a question 28 high ends at 276 and puts
        // it at 282, above the button rule at 330.
        dc::place(window, *held, shownHeld_, 15, PRICE_TOP + PRICE_HEIGHT + 12 + question->textHeight() + 6);
    }
}

void MetalShopConfirmDialog::drawPrice(plat::Bitmap& window, int top)
{
    const int boxWidth = priceBoxWidth();
    // Centred in the window: a box of 174 starts at 168, one of 274 at 118.
    const int boxX = (WINDOW_WIDTH - boxWidth) / 2;
    dc::drawAt(window, dc::frame("mat_black1", 8, boxWidth, PRICE_HEIGHT), boxX, top);
    dc::drawAt(window, dc::box(boxWidth - 4, PRICE_HEIGHT - 4, 0xCC000000), boxX + 2, top + 2);
    shownPrice_ = CommonUIDesc::getNumStringCommas(price_);
    if (kind_ != 3) {
        if (const auto stone = CommonUIDesc::builtIn("magicstone"); stone && !stone->bitmap.empty())
            dc::drawAt(window, stone->bitmap, boxX + 6, top + (PRICE_HEIGHT - stone->bitmap.height()) / 2.0);
        // The field runs from 50 to 10 short of the box's right edge, which keeps the digits clear
        // of the stone on the left.
        auto price = dc::text(28, boxWidth - 60, 0xFFFFFFFF, plat::TextAlign::RIGHT, false, CommonUIDesc::numberFontName);
        UiTextFields::setText(*price, shownPrice_);
        dc::place(window, *price, shownPrice_, boxX + 50, top + (PRICE_HEIGHT - price->textHeight()) / 2);
        return;
    }
    const bool publisher = Zo::isLocaleTovanel();
    // The publisher's locale takes its mark from the settings, the others from the UI texts.
    shownMark_ = publisher ? GameSetting::realmoneymark : GameSetting::getUIText("realmoney.mark");
    const int markWidth = publisher ? 60 : 40;
    const int priceWidth = publisher ? 180 : 110;
    auto mark = dc::text(publisher ? 21 : 27, markWidth, 0xFFFFFFFF, plat::TextAlign::LEFT, false);
    UiTextFields::setText(*mark, shownMark_);
    // Mark and price are centred as a pair: the narrow box gives 168 + (174 - 150) / 2 = 180, the
    // wide one 118 + (274 - 240) / 2 = 135.
    const double left = boxX + (boxWidth - markWidth - priceWidth) / 2.0;
    dc::place(window, *mark, shownMark_, left, top + (PRICE_HEIGHT - mark->textHeight()) / 2);
    auto price = dc::text(28, priceWidth, 0xFFFFFFFF, plat::TextAlign::RIGHT, false, CommonUIDesc::numberFontName);
    UiTextFields::setText(*price, shownPrice_);
    // The price field begins where the mark's ends and is right-aligned, so a short price leaves
    // its gap after the mark.
    dc::place(window, *price, shownPrice_, left + markWidth, top + (PRICE_HEIGHT - price->textHeight()) / 2);
}

} // namespace tav

/*
 * Builds one pack's row in two steps: the constructor settles the price and the bonus, and setup()
 * then paints background, icon and texts into one bitmap and lays a live price button over it. The
 * price settled first feeds the bonus, the button and the callback, so a tap reports the same
 * number the button was given. On iOS the constructor may also fill the currency mark shared
 * through GameSetting.
 */
#include "tav/shop/MetalShopListItem.h"

#include "tav/data/GameSetting.h"
#include "tav/shop/ShopPrice.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/MoneyButton.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

namespace tav {

using zokr::Zo;
namespace dc = panelcanvas;

std::string MetalShopListItem::iconOf(int32_t kind, bool large)
{
    const std::string base = kind == 1 ? "battery" : kind == 2 ? "money" : "magicstone";
    return large ? base + "_big" : base;
}

// The item must not be null. The price is read through item_, which is declared before price_ and
// so already holds the pointer moved out of the parameter.
MetalShopListItem::MetalShopListItem(double width, double height, int32_t kind, int32_t row, double baseRate,
                                     std::shared_ptr<MetalShopItemDef> item, std::optional<std::string> priceText,
                                     Callback callback)
    : ZoGroup(0, 0)
    , kind_(kind)
    , row_(row)
    , item_(std::move(item))
    , price_(ShopPrice::price(priceText, item_->price))
    , callback_(std::move(callback))
{
    this->width = width;
    this->height = height;
    // Row 0 is what the others are measured against, so its bonus stays 0.
    if (row_ > 0)
        bonus_ = ShopPrice::bonus(item_->value, price_, baseRate);
    // The store's own prices tell its currency mark on iOS, once for the whole run.
    if (priceText && Zo::isIOSPlatform() && GameSetting::realmoneymark.empty())
        if (const auto mark = ShopPrice::currencyMark(*priceText))
            GameSetting::realmoneymark = *mark;
}

void MetalShopListItem::setup()
{
    const int w = int(width);
    const int h = int(height);
    plat::Bitmap face(w, h);
    dc::drawAt(face, dc::frame("mat_unit_gray", 12, w, h), 0, 0);
    const double backY = (h - ICON_BACK) / 2.0;
    dc::drawAt(face, dc::box(ICON_BACK, ICON_BACK, 0x55FFFFFF), 10, backY);
    if (const auto icon = CommonUIDesc::builtIn(iconOf(kind_)); icon && !icon->bitmap.empty())
        dc::drawAt(face, icon->bitmap, 10 + (ICON_BACK - icon->bitmap.width()) / 2.0,
                   backY + (ICON_BACK - icon->bitmap.height()) / 2.0);

    // At the standard width of 466 the text starts at 10 + 60 + 12 = 82 and gets 466 - 82 - 164 -
    // 16 = 204, which keeps it clear of the button.
    const double textX = 10 + ICON_BACK + 12;
    const double textWidth = w - textX - BUTTON_WIDTH - 16;
    amountText_ = GameSetting::replaceFirst(GameSetting::getUIText("shop.metal.value"), "%1",
                                            CommonUIDesc::getNumStringCommas(item_->value));
    auto amount = dc::text(30, textWidth, 0xFFFFFFFF, plat::TextAlign::LEFT, true, CommonUIDesc::numberFontName);
    UiTextFields::setText(*amount, amountText_);
    // A bonus of 0 or below leaves bonusText_ empty and centres the amount alone; otherwise the
    // two lines are centred as one block.
    if (bonus_ > 0) {
        bonusText_ = GameSetting::replaceFirst(GameSetting::getUIText("shop.metal.rate"), "%1", std::to_string(bonus_));
        auto rate = dc::text(18, textWidth, 0xFFFFE066, plat::TextAlign::LEFT);
        UiTextFields::setText(*rate, bonusText_);
        const double top = (h - amount->textHeight() - rate->textHeight()) / 2;
        dc::place(face, *amount, amountText_, textX, top);
        dc::place(face, *rate, bonusText_, textX, top + amount->textHeight());
    } else {
        dc::place(face, *amount, amountText_, textX, (h - amount->textHeight()) / 2);
    }
    canvas_ = std::make_shared<zokr::ZoSprite>(0, 0);
    canvas_->load(face);
    add(canvas_);

    button_ = std::make_shared<MoneyButton>(kind_ == 3 ? MoneyButton::TYPE_REALMONEY : MoneyButton::TYPE_STONE_LARGE,
                                            BUTTON_WIDTH, BUTTON_HEIGHT, price_);
    button_->x = width - 10 - button_->width;
    button_->y = (height - BUTTON_HEIGHT) / 2;
    button_->setButtonCallback(guard([this] {
        if (callback_)
            callback_(kind_, row_, item_, price_);
    }));
    add(button_);
}

} // namespace tav

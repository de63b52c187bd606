/*
 * Draws one offer as a flat picture with a live buy button on top. The constructor starts loading
 * the ticket picture into loads_, isLoaded() waits for it, and setup() then bakes frame, ticket
 * and texts into a single sprite through drawOffer() and adds the button. A tap hands the offer
 * itself to the callback.
 */
#include "tav/shop/BoostShopListItem.h"

#include "tav/data/GameSetting.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/MoneyButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"
#include "tav/ui/ScaledBitmap.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

#include <algorithm>

namespace tav {

using zokr::Zo;
namespace dc = panelcanvas;

namespace {

constexpr const char* TICKET = "ticket";

// An offer without an item counts as id 0, both in the name's text key and in the picture request.
int32_t boostOf(const BoostShopItemDef& offer) { return offer.item ? offer.item->id : 0; }

} // namespace

std::string BoostShopListItem::nameOf(const BoostShopItemDef& offer)
{
    return GameSetting::getUIText("boost.shop.item.name." + std::to_string(boostOf(offer)));
}

std::string BoostShopListItem::timeOf(const BoostShopItemDef& offer)
{
    return GameSetting::replaceFirst(GameSetting::getUIText("boost.shop.item.desc.time"), "%1",
                                     std::to_string(offer.item ? offer.item->num : 0));
}

plat::Bitmap BoostShopListItem::drawOffer(const BoostShopItemDef& offer, const std::shared_ptr<const plat::Bitmap>& ticket, int w,
                                          int h, int textRight)
{
    plat::Bitmap face(w, h);
    dc::drawAt(face, dc::frame("mat_unit_gray", 12, w, h), 0, 0);
    const double backY = (h - TICKET_BACK) / 2.0;
    dc::drawAt(face, dc::box(TICKET_BACK, TICKET_BACK, 0x6633AAFF), 10, backY);
    if (ticket && !ticket->empty()) {
        // The cap of 1 lets a ticket shrink but not grow: 120 x 90 gives 0.5, so 60 x 45, centred
        // on the square behind it.
        const double scale = std::min(1.0, double(TICKET_BACK) / std::max(ticket->width(), ticket->height()));
        const plat::Bitmap small = ScaledBitmap::byFactor(*ticket, scale);
        dc::drawAt(face, small, 10 + (TICKET_BACK - small.width()) / 2.0, backY + (TICKET_BACK - small.height()) / 2.0);
    }
    const double left = 10 + TICKET_BACK + 12;
    // The text starts at 82. In a row of 486 setup() passes 296 as textRight, which leaves 214;
    // the floor of 40 keeps a narrow row from giving a negative width.
    const double textWidth = std::max(40.0, textRight - left);
    auto name = dc::text(22, textWidth, 0xFFFFFFFF, plat::TextAlign::LEFT);
    UiTextFields::setText(*name, nameOf(offer));
    dc::place(face, *name, nameOf(offer), left, 10);
    auto time = dc::text(20, textWidth, 0xFFB8F0FF, plat::TextAlign::RIGHT);
    UiTextFields::setText(*time, timeOf(offer));
    // The time is placed up from the bottom edge by its measured height, so its text has to be set
    // first.
    dc::place(face, *time, timeOf(offer), left, h - 10 - time->textHeight());
    return face;
}

BoostShopListItem::BoostShopListItem(double w, double h, std::shared_ptr<BoostShopItemDef> offer, Callback callback)
    : ZoGroup(0, 0)
    , def_(std::move(offer))
    , callback_(std::move(callback))
    , loads_(std::make_shared<UiLoads>())
{
    width = w;
    height = h;
    // The offer is dereferenced here, so it must not be null; BoostShopGroup drops null offers
    // before it makes rows.
    UiPorts::assetSource().loadBoost(boostOf(*def_), loads_->into(TICKET));
}

bool BoostShopListItem::isLoaded() const { return loads_->done() && ZoGroup::isLoaded(); }

void BoostShopListItem::setup()
{
    const int w = int(width);
    const int h = int(height);
    auto canvas = std::make_shared<zokr::ZoSprite>(0, 0);
    canvas->load(drawOffer(*def_, loads_->get(TICKET), w, h, w - BUTTON_WIDTH - 26));
    add(canvas);
    button_ = std::make_shared<MoneyButton>(MoneyButton::TYPE_STONE_LARGE, BUTTON_WIDTH, BUTTON_HEIGHT, def_->price);
    button_->x = w - 10 - BUTTON_WIDTH;
    button_->y = (h - BUTTON_HEIGHT) / 2.0;
    button_->setButtonCallback(guard([this] {
        if (callback_)
            callback_(def_);
    }));
    add(button_);
}

void BoostShopListItem::dispose()
{
    loads_->dispose();
    ZoGroup::dispose();
}

} // namespace tav

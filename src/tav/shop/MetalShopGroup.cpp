/*
 * Turns a list of packs into positioned rows inside a clipped, swipeable area. The first pack sets
 * a value-per-price rate, which is handed to the rows so that they can work out their bonus. Store
 * price texts are looked up by product id for the rate and for the rows alike, so both rest on the
 * same price.
 */
#include "tav/shop/MetalShopGroup.h"

#include "tav/shop/ShopPrice.h"

namespace tav {

namespace {

std::optional<std::string> priceTextOf(const MetalShopItemDef& item, const std::optional<std::map<std::string, std::string>>& map)
{
    if (!map)
        return std::nullopt;
    const auto it = map->find(item.product_id);
    return it == map->end() ? std::nullopt : std::optional<std::string>(it->second);
}

} // namespace

MetalShopGroup::MetalShopGroup(double w, double h)
    : SwipeableGroup(false)
{
    width = w;
    height = h;
    setSwipeRange(0, int(h));
    setScissorEnabled(true);
}

// An empty list, a null first pack or a price not above 0 gives 0, which ShopPrice::bonus turns
// into no bonus. A value of 100 at a price of 2 gives 50.
double MetalShopGroup::baseRate(const std::vector<std::shared_ptr<MetalShopItemDef>>& list,
                                const std::optional<std::map<std::string, std::string>>& priceMap)
{
    if (list.empty() || !list.front())
        return 0;
    const auto& first = *list.front();
    const double price = ShopPrice::price(priceTextOf(first, priceMap), first.price);
    return price > 0 ? first.value / price : 0;
}

void MetalShopGroup::setup(int32_t kind, const std::vector<std::shared_ptr<MetalShopItemDef>>& list,
                           const std::optional<std::map<std::string, std::string>>& priceMap,
                           MetalShopListItem::Callback callback)
{
    clear(true);
    rows_.clear();
    updateScrollBarAddTiming = false;
    const double rate = baseRate(list, priceMap);
    // Row number and y come from the list index, so a null pack leaves a gap: with index 1 null,
    // index 2 still sits at 170.
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i])
            continue;
        auto row = std::make_shared<MetalShopListItem>(MetalShopListItem::WIDTH, MetalShopListItem::HEIGHT, kind,
                                                       int32_t(i), rate, list[i], priceTextOf(*list[i], priceMap), callback);
        row->setup();
        row->x = ROW_X;
        row->y = ROW_PITCH * double(i);
        rows_.push_back(row);
        add(row);
    }
    updateScrollBarAddTiming = true;
    updateBasePositions();
}

} // namespace tav

/*
 * Looks up one shop page by id and splits its packs by country code once, at construction.
 * getItems serves those lists, while getItem and length work on the whole page. An unknown id
 * leaves a view without a page, which answers with zero, empty or null values.
 */
#include "tav/data/MetalShopDefWrapper.h"

#include "tav/data/GameSetting.h"

namespace tav {

MetalShopDefWrapper::MetalShopDefWrapper(int32_t id)
{
    if (GameSetting::def)
        if (const auto* found = GameSetting::def->metalShopTable.find(id))
            def_ = *found;
    if (!def_ || !def_->items)
        return;
    // A pack of another regional code is on no list.
    for (const auto& item : *def_->items)
        if (item && item->country_code >= 0 && size_t(item->country_code) < byCountry_.size())
            byCountry_[size_t(item->country_code)].push_back(item);
}

std::shared_ptr<MetalShopDefWrapper> MetalShopDefWrapper::getMetalShopData(int32_t id)
{
    return std::make_shared<MetalShopDefWrapper>(id);
}

int32_t MetalShopDefWrapper::getType() const
{
    return def_ ? def_->id : 0;
}

const MetalShopDefWrapper::Items& MetalShopDefWrapper::getItems(int32_t countryCode) const
{
    // Static because the method returns a reference, which must stay valid after the call.
    static const Items none;
    if (countryCode < 0 || size_t(countryCode) >= byCountry_.size())
        return none;
    return byCountry_[size_t(countryCode)];
}

std::string MetalShopDefWrapper::getName() const
{
    return def_ ? def_->name : "";
}

// The index counts through the whole page, not through one regional list. With country codes 0, 1,
// 0, getItem(1) is the middle pack, while getItems(0)[1] is the last.
std::shared_ptr<MetalShopItemDef> MetalShopDefWrapper::getItem(int32_t index) const
{
    if (!def_ || !def_->items || index < 0 || size_t(index) >= def_->items->size())
        return nullptr;
    return (*def_->items)[size_t(index)];
}

size_t MetalShopDefWrapper::length() const
{
    return def_ && def_->items ? def_->items->size() : 0;
}

} // namespace tav

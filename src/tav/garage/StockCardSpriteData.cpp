/*
 * Fills the light entry that stands for a robo in the card list: the groups come once at
 * construction, the rest with each init.
 */
#include "tav/garage/StockCardSpriteData.h"

#include "tav/data/RoboDataWrapper.h"

#include "zokr/ZoGroup.h"
#include "zokr/util/ZoUtf8.h"

namespace tav {

StockCardSpriteData::StockCardSpriteData(std::shared_ptr<zokr::ZoGroup> lightGroup,
                                         std::shared_ptr<zokr::ZoGroup> lightOverGroup,
                                         std::shared_ptr<zokr::ZoGroup> evoInfoGroup, bool darkenEnabled)
    : lightGroup_(std::move(lightGroup))
    , lightOverGroup_(std::move(lightOverGroup))
    , evoInfoGroup_(std::move(evoInfoGroup))
    , darkenEnabled_(darkenEnabled)
{
}

void StockCardSpriteData::init(std::shared_ptr<RoboData> record, bool reinforced)
{
    init(std::make_shared<RoboDataWrapper>(std::move(record)), reinforced);
}

void StockCardSpriteData::init(std::shared_ptr<RoboDataWrapper> robo, bool reinforced)
{
    robodata = std::move(robo);
    reinforced_ = reinforced;
    // Converted once here, so sorting need not do it per comparison. Read through robodata because
    // robo is empty after the move.
    sortName_ = zokr::ZoUtf8::toUtf16(robodata->name());
}

} // namespace tav

/*
 * Maps zone ids to clear-state places and stage numbers, and finds a zone's campaigns and the
 * waves they fight.
 */
#include "tav/data/compati/ZoneDef.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {

TAV_RECORD_CODEC(ZoneDef)

int32_t ZoneDef::clearIndex(int32_t zoneId)
{
    if (zoneId < OFFSET_EVENTZONE_ID)
        return zoneId - OFFSET_MAINZONE_ID;
    if (zoneId < OFFSET_EXTRAZONE_ID)
        return zoneId - OFFSET_EVENTZONE_ID;
    return zoneId - OFFSET_EXTRAZONE_ID;
}

int32_t ZoneDef::stageNumber(int32_t zoneId)
{
    // 64 bits keep the subtraction from overflowing. A negative remainder is lifted by 10 below:
    // id 0 gives -1, then 9, so stage 10, and id 11 gives 0, so stage 1.
    const int64_t n = (int64_t(zoneId) - 1) % 10;
    return int32_t(n < 0 ? n + 10 : n) + 1;
}

std::shared_ptr<CampaignDef> ZoneDef::campaign(int32_t index) const
{
    if (!campaigns || index < 0 || size_t(index) >= campaigns->size())
        return nullptr;
    return (*campaigns)[size_t(index)];
}

std::vector<std::shared_ptr<CampaignWaveParam>> ZoneDef::wavesOf(int32_t index) const
{
    std::shared_ptr<CampaignDef> chosen = campaign(index);
    // An index without a campaign falls back to campaign 0 as well.
    if (!chosen || !chosen->hasWaves())
        chosen = campaign(0);
    if (!chosen || !chosen->waves)
        return {};
    return *chosen->waves;
}

} // namespace tav

// One zone (stage) of a planet: its battle background, its planet, the place of its symbol on the
// planet map and the campaigns it offers; with the ranges of zone ids.
#pragma once

#include "tav/data/compati/CampaignDef.h"
#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_ZONEDEF_FIELDS(F)               \
    F(I32, id)                              \
    F(I32, fieldId)                         \
    F(I32, planetId)                        \
    F(Ints, symbolPosition)                 \
    F(AnyList, throughPosition)             \
    F(Ints, location)                       \
    F(Ints, needClear)                      \
    F(RecList<CampaignDef>, campaigns)      \
    F(Bool, hidden)                         \
    F(Bool, freeAccess)

struct ZoneDef {
    TAV_RECORD(ZoneDef, 18, TAV_ZONEDEF_FIELDS)

    static constexpr int32_t OFFSET_MAINZONE_ID = 1;
    static constexpr int32_t NUM_MAINZONES = 130;
    static constexpr int32_t OFFSET_EVENTZONE_ID = 1000;
    static constexpr int32_t NUM_EVENTZONES = 600;
    static constexpr int32_t OFFSET_EXTRAZONE_ID = 2000;
    static constexpr int32_t NUM_EXTRAZONES = 130;

    // Where the player's clear state of a zone stands: id − 1 below 1000 (the normal zones),
    // id − 1000 for 1000-1999 (event zones), id − 2000 from 2000 on (extra zones).
    static int32_t clearIndex(int32_t zoneId);
    static bool isNormalZone(int32_t zoneId) { return zoneId < OFFSET_EVENTZONE_ID; }
    static bool isEventZone(int32_t zoneId) { return zoneId >= OFFSET_EVENTZONE_ID && zoneId < OFFSET_EXTRAZONE_ID; }
    static bool isExtraZone(int32_t zoneId) { return zoneId >= OFFSET_EXTRAZONE_ID; }
    // The zone's number on its planet's stage label, ((id − 1) mod 10) + 1.
    static int32_t stageNumber(int32_t zoneId);

    // The campaign of a campaign id (its index in `campaigns`), or null.
    std::shared_ptr<CampaignDef> campaign(int32_t index) const;
    // The waves a campaign fights: its own, or those of campaign 0 when it has none.
    std::vector<std::shared_ptr<CampaignWaveParam>> wavesOf(int32_t index) const;
};

} // namespace tav

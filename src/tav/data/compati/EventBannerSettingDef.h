// An event banner as the settings describe it (the live banners come from the server), with the
// numbering of event kinds.
#pragma once

#include "tav/data/compati/Record.h"

namespace tav {

// Close to the EventBannerData list but not interchangeable with it: there is no personFlag, event
// or finish field here, and dialogiOSURL stands before useDialog instead of last.
#define TAV_EVENTBANNERSETTINGDEF_FIELDS(F) \
    F(I32, id)                              \
    F(Text, bannerID)                       \
    F(I32, planetID)                        \
    F(Bool, visible)                        \
    F(F64, startEpocTime)                   \
    F(F64, limitEpocTime)                   \
    F(Text, endTimeStr)                     \
    F(I8, dialogType)                       \
    F(Text, dialogTitle)                    \
    F(Text, dialogMessage)                  \
    F(Bool, dialogNavigate)                 \
    F(I8, dialogBGColorType)                \
    F(Text, dialogImagePath)                \
    F(Text, dialogURL)                      \
    F(Text, dialogiOSURL)                   \
    F(Bool, useDialog)

struct EventBannerSettingDef {
    // The tag must stay equal to CompatibleDataIO::ID_EventBannerSettingDef, also 75.
    TAV_RECORD(EventBannerSettingDef, 75, TAV_EVENTBANNERSETTINGDEF_FIELDS)

    static constexpr int32_t TYPE_NONE = 0;
    // None of this record's own fields holds an event kind; the eventType field is in
    // EventBannerData.
    static constexpr int32_t TYPE_GACHA = 1;
    static constexpr int32_t TYPE_REINFORCEROBO = 2;
    static constexpr int32_t TYPE_PLANET = 3;
    static constexpr int32_t TYPE_RAREENEMY = 4;
    static constexpr int32_t TYPE_RAIDBATTLE = 5;
    // From here the kinds come in pairs, zone before planet: 6 and 7 for the rate-up, 8 and 9 for
    // the added reward.
    static constexpr int32_t TYPE_MONEY_EXP_RATEUP_ZONE = 6;
    static constexpr int32_t TYPE_MONEY_EXP_RATEUP_PLANET = 7;
    static constexpr int32_t TYPE_ADD_REWARD_ZONE = 8;
    static constexpr int32_t TYPE_ADD_REWARD_PLANET = 9;
};

} // namespace tav

// What the section files of UserDataWrapper share: their includes and small helpers.
#pragma once

#include "tav/data/UserDataWrapper.h"

#include "tav/data/DeckDataWrapper.h"
#include "tav/data/EventDataWrapper.h"
#include "tav/data/GameSetting.h"
#include "tav/data/GuildDataWrapper.h"
#include "tav/data/PlanetDefWrapper.h"
#include "tav/data/RaidBattleInfoWrapper.h"
#include "tav/data/ReinforcedRoboWrapper.h"
#include "tav/data/RoboDataWrapper.h"
#include "tav/data/ServerText.h"
#include "tav/data/UpgradeDefWrapper.h"
#include "tav/data/compati/ChallengeCubeData.h"
#include "tav/data/compati/ChallengeCubeUnlockingDeviceData.h"
#include "tav/data/compati/EventBannerData.h"
#include "tav/data/compati/GuildData.h"
#include "tav/data/compati/RankingRecord.h"
#include "tav/data/compati/StaminaData.h"

#include "zokr/Zo.h"
#include "zokr/util/ZoNumber.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace tav {

using zokr::ZoNumber;

namespace userdata_internal {

constexpr int32_t MAIN_ZONE_BIT_COUNT = 8;
constexpr int32_t PLAIN_CAMPAIGN_MAX = 5;
constexpr uint8_t MODE_MASK = 0xC0;
constexpr uint8_t RANK_MASK = 0x3E;
constexpr int32_t MODE_PLAIN = 1;
constexpr int32_t MODE_RANKED = 2;
constexpr int32_t NOT_CHARGING = -1;

// A count the server sends inside a reply: a one-element int list, a number or a decimal text.
inline int32_t countOf(const Value& value)
{
    if (value.isNumber())
        return ZoNumber::toInt32(value.asNumber());
    if (value.isList() && !value.asList().empty() && value.asList().front().isNumber())
        return ZoNumber::toInt32(value.asList().front().asNumber());
    if (value.isText())
        return ServerText::leadingNumber(value.asText());
    return 0;
}

template <class T>
T elementOr(const std::optional<std::vector<T>>& list, int32_t index, T otherwise)
{
    if (!list || index < 0 || size_t(index) >= list->size())
        return otherwise;
    return (*list)[size_t(index)];
}

// Indexes the server names (zones, tickets, items, devices) are small; one beyond this would only
// make the client allocate without end, so it fails like any reply the client cannot apply.
constexpr int32_t MAX_GROWN_INDEX = 65535;

// The element at index, growing the list with zeros to reach it.
template <class T>
T& grownElement(std::optional<std::vector<T>>& list, int32_t index)
{
    if (index < 0 || index > MAX_GROWN_INDEX)
        throw std::out_of_range("index " + std::to_string(index) + " out of reach");
    if (!list)
        list.emplace();
    if (size_t(index) >= list->size())
        list->resize(size_t(index) + 1, T{});
    return (*list)[size_t(index)];
}

inline std::shared_ptr<UserProfileData> firstWithUid(const std::optional<UserDataWrapper::Profiles>& list, int32_t uid)
{
    if (list)
        for (const auto& profile : *list)
            if (profile && profile->encodedUid == uid)
                return profile;
    return nullptr;
}

inline std::vector<int32_t> intsOf(const Value& value)
{
    std::vector<int32_t> ints;
    for (const Value& element : value.asList())
        ints.push_back(element.isNumber() ? ZoNumber::toInt32(element.asNumber()) : 0);
    return ints;
}

inline void changeGuildInfo(std::optional<UserDataWrapper::Profiles>& list, int32_t uid, int32_t guildID, int32_t position)
{
    if (list)
        for (const auto& profile : *list)
            if (profile && profile->encodedUid == uid) {
                profile->guildID = guildID;
                profile->guildPosition = position;
            }
}

inline std::optional<std::vector<uint8_t>>& zoneArray(UserData& record, int32_t zoneId)
{
    if (ZoneDef::isNormalZone(zoneId))
        return record.mainZoneClearFlags;
    if (ZoneDef::isEventZone(zoneId))
        return record.eventZoneClearFlags;
    return record.extraZoneClearFlags;
}

inline uint8_t campaignBit(int32_t campaignId)
{
    // A byte holds campaigns 0 to 7; any other index has no bit to set or test.
    return campaignId >= 0 && campaignId < MAIN_ZONE_BIT_COUNT ? uint8_t(1u << campaignId) : 0;
}

inline int32_t modeOf(uint8_t flags)
{
    return flags >> 6;
}

inline const RuleDef* rule()
{
    return GameSetting::def ? GameSetting::def->rule.get() : nullptr;
}

// A robo of that kind as it comes new: level 1 with its first appearance count.
inline std::shared_ptr<RoboData> levelOneRobo(int32_t roboId, int32_t uniqueKey)
{
    auto robo = std::make_shared<RoboData>();
    robo->roboId = roboId;
    robo->uniqueKey = uniqueKey;
    robo->level = 1;
    if (const auto def = GameSetting::getRoboDef(roboId))
        robo->appearNum = int8_t(def->appearNumAt(0));
    return robo;
}

} // namespace userdata_internal

} // namespace tav

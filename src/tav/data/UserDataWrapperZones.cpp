/*
 * Records which campaigns of each zone are cleared, in one byte per zone, and answers questions
 * about progress from it. In a normal zone the byte holds campaign bits only; in other zones it
 * also holds a mode, fixed by the first clear, and in ranked mode the rank. countZoneCleared
 * writes the byte, the getters decode it by the same mode rules, and the reset methods set it back
 * to 0. A change to the layout must therefore be made in the writer and the getters together.
 */
#include "tav/data/UserDataWrapperInternal.h"

namespace tav {

using namespace userdata_internal;

// ---- zone progress ----

uint8_t UserDataWrapper::zoneByte(int32_t zoneId) const
{
    return elementOr<uint8_t>(zoneArray(record(), zoneId), ZoneDef::clearIndex(zoneId), 0);
}

// The writing access: it grows the array to reach the zone and throws for a zone without an index.
// The reference points into that array, so it must not be kept across another growth.
uint8_t& UserDataWrapper::zoneByte(int32_t zoneId)
{
    const int32_t index = ZoneDef::clearIndex(zoneId);
    if (index < 0)
        throw std::out_of_range("no zone " + std::to_string(zoneId));
    return grownElement(zoneArray(record(), zoneId), index);
}

bool UserDataWrapper::isZoneCleared(int32_t zoneId) const
{
    return zoneByte(zoneId) != 0;
}

// Marks a campaign as cleared and returns 1, or 2 when its bit was already set before the call.
int32_t UserDataWrapper::countZoneCleared(int32_t zoneId, int32_t campaignId, bool useRank, int32_t rankId)
{
    uint8_t& flags = zoneByte(zoneId);
    const uint8_t before = flags;
    const uint8_t bit = campaignBit(campaignId);
    if (ZoneDef::isNormalZone(zoneId)) {
        flags |= bit;
    } else {
        int32_t mode = modeOf(before);
        // The mode is chosen once. Later clears keep it whatever useRank says, until
        // resetZoneClearFlag zeroes the byte.
        if (mode == 0) {
            mode = useRank ? MODE_RANKED : MODE_PLAIN;
            flags = uint8_t((flags & ~MODE_MASK) | mode << 6);
        }
        if (mode == MODE_RANKED && campaignId <= 0) {
            flags |= bit;
            // Rank ids are 0 to 31; a larger one would spill into the mode bits, so it is cut to 5 bits.
            const int32_t storedRank = (before & RANK_MASK) >> 1;
            // The first clear stores its rank and later ones replace it only with a lower id:
            // after 5, a 3 is stored but a 7 is ignored. A negative rankId leaves the rank bits
            // alone.
            if (rankId >= 0 && (!(before & bit) || rankId < storedRank))
                flags = uint8_t((flags & ~RANK_MASK) | ((rankId & 0x1F) << 1));
        } else if (mode != MODE_RANKED && campaignId <= PLAIN_CAMPAIGN_MAX) {
            flags |= bit;
        }
    }
    return before & bit ? 2 : 1;
}

int32_t UserDataWrapper::getZoneClearedNum(int32_t zoneId, int32_t campaignId) const
{
    const uint8_t flags = zoneByte(zoneId);
    const uint8_t bit = campaignBit(campaignId);
    if (ZoneDef::isNormalZone(zoneId))
        return flags & bit ? 1 : 0;
    const int32_t mode = modeOf(flags);
    // The mode decides which campaigns can count. In ranked mode the bits above the lowest hold
    // the rank, so they must not be read as clears of campaigns above 0.
    const bool recorded = mode == MODE_RANKED ? campaignId <= 0 : campaignId <= PLAIN_CAMPAIGN_MAX;
    return recorded && (flags & bit) ? 1 : 0;
}

bool UserDataWrapper::isClearedCampaign(int32_t zoneId, int32_t campaignId) const
{
    return getZoneClearedNum(zoneId, campaignId) > 0;
}

// Returns -1 when there is no rank to give: a normal zone, a campaign above 0, another mode or no
// clear yet.
int32_t UserDataWrapper::getZoneClearedRank(int32_t zoneId, int32_t campaignId) const
{
    if (ZoneDef::isNormalZone(zoneId) || campaignId > 0)
        return -1;
    const uint8_t flags = zoneByte(zoneId);
    if (modeOf(flags) != MODE_RANKED || getZoneClearedNum(zoneId, campaignId) == 0)
        return -1;
    return (flags & RANK_MASK) >> 1;
}

bool UserDataWrapper::enableChallengeCampaign(const ZoneDef& zone, int32_t campaignId) const
{
    const auto campaign = zone.campaign(campaignId);
    if (!campaign)
        return false;
    return campaign->requestsMet([this, &zone](int32_t index) { return isClearedCampaign(zone.id, index); });
}

// Zeroes the whole byte, mode and rank included, and never grows the array.
void UserDataWrapper::resetZoneClearFlag(int32_t zoneId)
{
    auto& flags = zoneArray(record(), zoneId);
    const int32_t index = ZoneDef::clearIndex(zoneId);
    if (flags && index >= 0 && size_t(index) < flags->size())
        (*flags)[size_t(index)] = 0;
}

void UserDataWrapper::resetPlanet(const std::string& ids)
{
    for (const std::string_view field : ServerText::splitAtCommas(ids)) {
        const int32_t id = ServerText::leadingNumber(field);
        const auto planet = PlanetDefWrapper::getPlanetData(id);
        // Planets listed before an unknown id have already been reset when this throws.
        if (!planet->def)
            throw std::runtime_error("reset_planet: no planet " + std::to_string(id));
        if (const auto& zones = planet->getZones())
            for (const int32_t zoneId : *zones)
                resetZoneClearFlag(zoneId);
    }
}

// Gives the index of the first uncleared slot, starting at 1 because slot 0 is not examined: flags
// 0, 1, 1, 0, 1 give 3, and the clear after the gap does not count. With no gap it is the array's
// size.
int32_t UserDataWrapper::getNumClearedMainZones() const
{
    const auto& flags = record().mainZoneClearFlags;
    const size_t n = flags ? flags->size() : 0;
    for (size_t i = 1; i < n; ++i)
        if ((*flags)[i] == 0)
            return int32_t(i);
    return int32_t(n);
}

// clearNum must match exactly; the first matching reward wins.
std::shared_ptr<ItemParam> UserDataWrapper::getSpecialRewardID(const CampaignDef& campaign, int32_t clearNum)
{
    if (campaign.specialRewards)
        for (const auto& reward : *campaign.specialRewards)
            if (reward && reward->clearNum == clearNum)
                return reward->item;
    return nullptr;
}

} // namespace tav

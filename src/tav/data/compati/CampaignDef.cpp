/*
 * Works out a campaign's clock, clear rank, drop bonus, availability, music and enemy levels from
 * its fields. The methods change nothing and can be called in any order; both enemy level methods
 * share levelSum.
 */
#include "tav/data/compati/CampaignDef.h"

#include "tav/data/compati/RecordCodec.h"

#include <algorithm>

namespace tav {

TAV_RECORD_CODEC(CampaignDef)

namespace {

int32_t levelSum(int32_t own, int32_t base)
{
    // Adding in 64 bits lets a sum above INT32_MAX stop at that value instead of overflowing.
    return int32_t(std::clamp<int64_t>(int64_t(own) + base, 0, INT32_MAX));
}

} // namespace

CampaignDef::Clock CampaignDef::clock() const
{
    if (countTime)
        return Clock::CountUp;
    if (type == TYPE_TIMEATTACK && timelimit > 0)
        return Clock::CountDown;
    return Clock::None;
}

std::shared_ptr<CampaignClearRankParam> CampaignDef::rankInReach(double seconds) const
{
    if (!ranks)
        return nullptr;
    std::shared_ptr<CampaignClearRankParam> limited;
    std::shared_ptr<CampaignClearRankParam> unlimited;
    // With limits 60 and 120 and one unlimited rank, 60 seconds gives the first, 90 the second and
    // 130 the unlimited one. Equal limits keep the earlier entry, and the result is null if no
    // rank fits.
    for (const auto& rank : *ranks) {
        if (!rank)
            continue;
        if (!rank->hasTimeLimit()) {
            if (!unlimited)
                unlimited = rank;
        } else if (seconds <= rank->timelimit && (!limited || rank->timelimit < limited->timelimit)) {
            limited = rank;
        }
    }
    return limited ? limited : unlimited;
}

int32_t CampaignDef::additionalRoboDropRate(bool boost, int32_t ruleRate) const
{
    if (!boost || disableRoboDropBoost)
        return 0;
    return addRoboRateForRoboDropBoost > 0 ? addRoboRateForRoboDropBoost : ruleRate;
}

bool CampaignDef::requestsMet(const std::function<bool(int32_t)>& isCleared) const
{
    if (!requestedCampaign)
        return true;
    // Groups are alternatives: for {{1, 2}, {5}}, clearing 5 alone is enough.
    return std::any_of(requestedCampaign->begin(), requestedCampaign->end(), [&](const std::vector<int32_t>& group) {
        return std::all_of(group.begin(), group.end(), isCleared);
    });
}

int32_t CampaignDef::musicNumber(int32_t zoneId) const
{
    // Index 0 is a real choice; with -1, zone 14 gives 2.
    return musicIndex < 0 ? zoneId % 6 : musicIndex;
}

int32_t CampaignDef::enemyAtkLevel(const CampaignEnemyParam& enemy) const
{
    return levelSum(enemy.atkLv, enemyAtkLvBase);
}

int32_t CampaignDef::enemyHpLevel(const CampaignEnemyParam& enemy) const
{
    return levelSum(enemy.hpLv, enemyHpLvBase);
}

} // namespace tav

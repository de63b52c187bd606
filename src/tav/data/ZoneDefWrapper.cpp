/*
 * Works out what a campaign of the zone costs in stamina and what the robo-drop boost adds. Each
 * query finds its campaign through campaignAt, which throws on a bad index, and takes the general
 * boost rates from the game settings, counting them as 0 while no rule is loaded.
 */
#include "tav/data/ZoneDefWrapper.h"

#include "tav/data/GameSetting.h"

#include "zokr/util/ZoNumber.h"

#include <stdexcept>

namespace tav {

const CampaignDef& ZoneDefWrapper::campaignAt(int32_t index) const
{
    const auto campaign = def->campaign(index);
    if (!campaign)
        throw std::out_of_range("zone " + std::to_string(def->id) + " has no campaign " + std::to_string(index));
    // The reference stays valid only while the zone itself holds the campaign, since the local
    // pointer ends here.
    return *campaign;
}

int32_t ZoneDefWrapper::getStaminaConsumption(int32_t index, bool boost) const
{
    const CampaignDef& campaign = campaignAt(index);
    // The order matters: a campaign that disables the boost costs the plain amount even if it has
    // a boost cost of its own, and that own cost comes before the general rate.
    if (!boost || campaign.disableRoboDropBoost)
        return campaign.staminaConsumption;
    if (campaign.staminaConsumptionForRoboDropBoost > 0)
        return campaign.staminaConsumptionForRoboDropBoost;
    const double addRate = GameSetting::def && GameSetting::def->rule ? GameSetting::def->rule->staminaBoostAddRate : 0;
    // The rate is a percentage on top: a cost of 10 at a rate of 50 gives 10 + 5 = 15.
    return campaign.staminaConsumption +
           zokr::ZoNumber::roundedInt(campaign.staminaConsumption * addRate * 0.01);
}

int32_t ZoneDefWrapper::getAdditionalRoboDropRate(int32_t index, bool boost) const
{
    const int32_t ruleRate = GameSetting::def && GameSetting::def->rule ? GameSetting::def->rule->staminaBoostRewardRate : 0;
    return campaignAt(index).additionalRoboDropRate(boost, ruleRate);
}

bool ZoneDefWrapper::disableRoboDropBoost(int32_t index) const
{
    return campaignAt(index).disableRoboDropBoost;
}

} // namespace tav

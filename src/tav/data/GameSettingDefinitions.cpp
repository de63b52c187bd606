/*
 * Looks up records of the current settings by id, by list position or as whole tables. Most
 * lookups hand a GameDef member to tableOf or entryOf, while getLeague indexes its list directly
 * and the campaign helpers search the record passed in. A miss is reported in one of three ways,
 * as null, as an empty optional or as an exception, so callers must know which kind they use. The
 * records are shared, not copied: changing one changes the settings for every reader.
 */
#include "tav/data/GameSettingInternal.h"

namespace tav {

using namespace gamesetting_internal;

// ---- definitions by id ----

const OrderedMap<int32_t, std::shared_ptr<PlanetDef>>& GameSetting::getPlanetTable()
{
    // Hands out a reference, not a copy. A new settings file replaces `def`, so code that needs
    // the table across a download should hold `def` itself.
    return tableOf(&GameDef::planetTable);
}

// An id without an entry gives null here, the result the throwing lookups further down test for.
std::shared_ptr<RoboDef> GameSetting::getRoboDef(int32_t id) { return entryOf(&GameDef::roboTable, id); }
std::shared_ptr<SkillDef> GameSetting::getSkillDef(int32_t id) { return entryOf(&GameDef::skillTable, id); }
std::shared_ptr<WeaponDef> GameSetting::getWeaponDef(int32_t id) { return entryOf(&GameDef::weaponTable, id); }
std::shared_ptr<ZoneDef> GameSetting::getZoneDef(int32_t id) { return entryOf(&GameDef::zoneTable, id); }
std::shared_ptr<TalkDef> GameSetting::getTalkDef(int32_t id) { return entryOf(&GameDef::talkTable, id); }
std::shared_ptr<RankPrizeDef> GameSetting::getRankPrizeDef(int32_t id) { return entryOf(&GameDef::rankPrizeTable, id); }
std::shared_ptr<ExperienceDef> GameSetting::getExperience(int32_t id) { return entryOf(&GameDef::experienceTable, id); }
std::shared_ptr<UpgradeItemDef> GameSetting::getUpgrade(int32_t id) { return entryOf(&GameDef::upgradeItemTable, id); }

std::shared_ptr<BattleItemShopDef> GameSetting::getBattleItemShopDef(int32_t id)
{
    return entryOf(&GameDef::battleItemShopTable, id);
}

std::shared_ptr<ChallengeCubeDef> GameSetting::getChallengeCubeDef(int32_t id)
{
    return entryOf(&GameDef::challengeCubeTable, id);
}

std::shared_ptr<GroundConditionDef> GameSetting::getGroundCondition(int32_t id)
{
    return entryOf(&GameDef::groundConditionTable, id);
}

const OrderedMap<int32_t, std::shared_ptr<BoostShopItemDef>>& GameSetting::getBoostShopItems()
{
    return tableOf(&GameDef::boostShopItemTable);
}

const OrderedMap<int32_t, std::shared_ptr<LinkBannerDef>>& GameSetting::getLinkBanners()
{
    return tableOf(&GameDef::linkBannerTable);
}

const OrderedMap<int32_t, std::shared_ptr<RoboDef>>& GameSetting::getAllRoboDef()
{
    return tableOf(&GameDef::roboTable);
}

const OrderedMap<int32_t, std::shared_ptr<EventBannerSettingDef>>& GameSetting::getEventBannerSettings()
{
    return tableOf(&GameDef::eventBannerTable);
}

std::shared_ptr<EventBannerSettingDef> GameSetting::getEventBannerSetting(int32_t id)
{
    return entryOf(&GameDef::eventBannerTable, id);
}

std::optional<std::vector<std::shared_ptr<ItemParam>>> GameSetting::getBattleRewardRobo(int32_t id)
{
    const auto reward = entryOf(&GameDef::battleRewardTable, id);
    if (!reward)
        return std::nullopt;
    // A known reward without robos gives an empty list, while an unknown id gives no list at all.
    // Items of robo, money, robo give a list of two, in that order.
    std::vector<std::shared_ptr<ItemParam>> robos;
    if (reward->items)
        for (const auto& probable : *reward->items)
            if (probable && probable->item && probable->item->kind == ItemParam::KIND_ROBO)
                robos.push_back(probable->item);
    return robos;
}

std::shared_ptr<BattleRewardDef> GameSetting::getBattleRewardDef(int32_t id)
{
    auto found = entryOf(&GameDef::battleRewardTable, id);
    if (!found)
        throw std::runtime_error("no battle reward " + std::to_string(id));
    return found;
}

std::shared_ptr<LeagueDef> GameSetting::getLeague(int32_t id)
{
    // The id is the position in the list: with three leagues, 0 to 2 are valid. A null slot counts
    // as missing and throws like an id out of range.
    if (def && def->leagues && id >= 0 && size_t(id) < def->leagues->size() && (*def->leagues)[size_t(id)])
        return (*def->leagues)[size_t(id)];
    throw std::runtime_error("no league " + std::to_string(id));
}

std::shared_ptr<MissionDef> GameSetting::getMissionDef(int32_t id, int32_t type)
{
    // Each type has its own table, so one id can name different missions. An unknown type leaves
    // this null and ends in the same exception as an unknown id.
    std::shared_ptr<MissionDef> found;
    if (type == MissionDef::TYPE_NORMAL)
        found = entryOf(&GameDef::missionTable, id);
    else if (type == MissionDef::TYPE_DAILY)
        found = entryOf(&GameDef::dailyMissionTable, id);
    else if (type == MissionDef::TYPE_EVENT)
        found = entryOf(&GameDef::eventMissionTable, id);
    if (!found)
        throw std::runtime_error("_id : " + std::to_string(id) + ", type : " + std::to_string(type));
    return found;
}

// Copies the keys in table order, so the list stays valid when the settings are replaced.
std::vector<int32_t> GameSetting::getUpgradeKeys()
{
    std::vector<int32_t> keys;
    for (const auto& entry : tableOf(&GameDef::upgradeItemTable))
        keys.push_back(entry.first);
    return keys;
}

std::shared_ptr<CampaignClearRankParam> GameSetting::getClearRank(const CampaignDef* campaign, int32_t rankId)
{
    if (!campaign || !campaign->ranks)
        return nullptr;
    // Matched by the rank's own id, not its position; the first match wins and null slots are
    // skipped.
    for (const auto& rank : *campaign->ranks)
        if (rank && rank->id == rankId)
            return rank;
    return nullptr;
}

std::optional<std::vector<std::shared_ptr<ItemParam>>> GameSetting::getSpecialRewardFromIndex(const CampaignDef& campaign,
                                                                                               int32_t index)
{
    if (!campaign.specialRewards || index < 0 || size_t(index) >= campaign.specialRewards->size())
        return std::nullopt;
    const auto& reward = (*campaign.specialRewards)[size_t(index)];
    // A list of exactly one element. Inside the range, a null slot or a reward without an item
    // gives a list holding one null pointer, so check the element too. With two rewards, index 1
    // gives such a list and index 2 gives none.
    return std::vector<std::shared_ptr<ItemParam>>{reward ? reward->item : nullptr};
}

std::optional<std::vector<std::shared_ptr<ProbableItemDef>>> GameSetting::getRewardList(const ZoneDef& zone,
                                                                                         int32_t campaignIndex)
{
    const auto campaign = zone.campaign(campaignIndex);
    if (!campaign)
        return std::nullopt;
    int32_t rewardId = campaign->rewardId;
    // A reward id of 0 means the campaign takes over the one of the zone's first campaign: if
    // campaign 3 has 0 and campaign 0 has 12, reward 12 is used. If the first campaign is absent
    // or has 0 as well, the lookup runs with 0.
    if (rewardId == 0) {
        const auto first = zone.campaign(0);
        rewardId = first ? first->rewardId : 0;
    }
    const auto reward = entryOf(&GameDef::battleRewardTable, rewardId);
    if (!reward)
        return std::nullopt;
    // The list itself is optional, so a reward that exists can still return none; callers cannot
    // tell this from a missing reward.
    return reward->items;
}

} // namespace tav

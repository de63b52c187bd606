#include "tav/data/UserDataWrapperInternal.h"

namespace tav {

using namespace userdata_internal;

// ---- records for play without a server ----

namespace {

// Owns `count` level-1 robos of the settings' kinds in table order, starting over when there are
// fewer kinds, and puts as many of them into deck 0 as it takes.
void ownLevelOneRobos(UserDataWrapper& model, size_t count)
{
    std::vector<int32_t> kinds;
    for (const auto& [id, def] : GameSetting::getAllRoboDef())
        if (def)
            kinds.push_back(id);
    if (kinds.empty())
        return;
    const auto deck = model.getDeckWrapper(UserData::DECK_INDEX_NORMAL, 0);
    for (size_t i = 0; i < count; ++i) {
        const auto robo = levelOneRobo(kinds[i % kinds.size()], model.generateRoboUniqueKey());
        model.addRobo(robo);
        if (deck)
            deck->addRoboKey(robo->uniqueKey);
    }
}

} // namespace

void UserDataWrapper::initDebugUserData(UserData& r)
{
    r.playerRank = 1;
    r.maxRobos = 128;
    // The hard limit is twice the garage, as the server sets it.
    r.roboMaxNum = 2 * r.maxRobos;
    r.roboMap = {};
    r.challengeCubeMap = {};
    r.gachaTicket.emplace();
    r.mainZoneClearFlags.emplace();
    r.eventZoneClearFlags.emplace();
    r.extraZoneClearFlags.emplace();
    r.upgradeCounts.emplace();
    r.materialItems.emplace();
    r.battleItems.emplace();
    r.acquiredRobo.emplace();
    r.acquiredRoboNum = 0;
    r.gachaPlayCounts.emplace();
    r.challengeCubeUnlockingDevice.emplace();
    r.decks.emplace();
    for (int32_t i = 0; i < UserData::DECK_MAX; ++i) {
        auto deck = std::make_shared<DeckData>();
        deck->robos = std::vector<int32_t>(size_t(DeckData::MAX_ROBOS), 0);
        r.decks->push_back(std::move(deck));
    }
    // Matches and raids play the normal deck until one is chosen for them.
    r.currentMatchDeckIndex = -1;
    r.currentRaidDeckIndex = -1;
    r.stamina = std::make_shared<StaminaData>();
    r.boostRestTimes = std::vector<int32_t>{0};
    r.guildID = -1;
    r.guildPosition = -1;
}

void UserDataWrapper::initForDebug()
{
    auto r = std::make_shared<UserData>();
    initDebugUserData(*r);
    r->freeMetal = 5000;
    init(r);
    ownLevelOneRobos(wrapper, 2);
}

void UserDataWrapper::initForFull()
{
    auto r = std::make_shared<UserData>();
    initDebugUserData(*r);
    r->playerRank = 100;
    r->money = 10000;
    r->freeMetal = 10000;
    init(r);
    for (const int32_t id : GameSetting::getUpgradeKeys())
        wrapper.setUpgradeLevel(id, 50);
    for (int32_t zone = 2; zone <= 130; ++zone)
        wrapper.countZoneCleared(zone, 0);
    for (const int32_t item : {ItemParam::BATTLE_METEO, ItemParam::BATTLE_REPLACE, ItemParam::BATTLE_TIMESTOP})
        wrapper.addBattleItem(item, UserData::BATTLEITEM_MAX);
    ownLevelOneRobos(wrapper, 22);
}

namespace {

// A robo a replayed clear gives: combined into the first owned robo of its kind when the money
// pays for the combine (the same kind also raises the grade, as in the garage), else kept.
void receiveStageRobo(UserDataWrapper& model, int32_t roboId)
{
    if (!GameSetting::getRoboDef(roboId))
        return;
    const auto robo = levelOneRobo(roboId, model.generateRoboUniqueKey());
    for (const auto& [key, owned] : UserDataWrapper::data->roboMap) {
        if (!owned || owned->roboId != roboId)
            continue;
        RoboDataWrapper target(owned);
        const int32_t price = target.getCombineExpenseMoney();
        if (price > model.getMoney())
            break;
        const RoboDataWrapper material(robo);
        model.addMoney(-price);
        target.incEvolution(&material);
        target.addExp(uint32_t(material.getCombineExp()));
        return;
    }
    model.addRobo(robo);
}

void receiveStageItem(UserDataWrapper& model, const std::shared_ptr<ItemParam>& item)
{
    if (!item)
        return;
    switch (item->kind) {
    case ItemParam::KIND_ROBO:
        receiveStageRobo(model, item->id);
        break;
    case ItemParam::KIND_MONEY:
    case ItemParam::KIND_BATTLE:
    case ItemParam::KIND_FREE_METAL:
    case ItemParam::KIND_CHARGE_METAL:
    case ItemParam::KIND_GACHA_TICKET:
    case ItemParam::KIND_RANKPOINT:
        // The item stands for the value the server would have reported.
        model.addItem(*item, Value::record(item));
        break;
    default:
        // Stamina, boosts and cubes are server records a settings item cannot stand for.
        break;
    }
}

// The first three upgrades, one level each per player rank in turn, while the money pays.
void buyStageUpgrades(UserDataWrapper& model)
{
    constexpr int32_t ids[] = {UpgradeItemDef::UPGRADE_MAX_ENERGY, UpgradeItemDef::UPGRADE_RECOVER_ENERGY_INTERVAL,
                               UpgradeItemDef::UPGRADE_DRAW_CARD_INTERVAL};
    const int32_t rank = model.getPlayerRank();
    for (int32_t step = 0; step < rank; ++step)
        for (const int32_t id : ids) {
            const auto upgrade = GameSetting::getUpgrade(id);
            const int32_t level = model.getUpgradeLevel(id);
            if (!upgrade || upgrade->type != UpgradeItemDef::TYPE_GAMEMONEY || level >= model.getUpgradeMaxLevel(id))
                continue;
            const int32_t price = GameSetting::getUpgradeExpense(id, level);
            if (price > model.getMoney())
                return;
            model.addMoney(-price);
            model.increaseUpgradeLevel(id);
        }
}

} // namespace

void UserDataWrapper::initForStageTest(int32_t cleared, const std::function<double()>& chance)
{
    auto r = std::make_shared<UserData>();
    initDebugUserData(*r);
    init(r);
    for (int32_t zoneId = 1; zoneId <= cleared; ++zoneId) {
        const auto zone = GameSetting::getZoneDef(zoneId);
        const auto campaign = zone ? zone->campaign(0) : nullptr;
        if (!campaign)
            continue;
        wrapper.addExpForAllRobo(campaign->exp);
        wrapper.addRankPoint(campaign->rankPoint);
        wrapper.addMoney(campaign->rewardMoney);
        wrapper.countZoneCleared(zoneId, 0);
        if (const auto special = getSpecialRewardID(*campaign, wrapper.getZoneClearedNum(zoneId, 0)))
            receiveStageItem(wrapper, special);
        else
            for (const auto& item : GameSetting::getDefeatEnemyReward(*zone, 0, chance))
                receiveStageItem(wrapper, item);
    }
    if (const auto deck = wrapper.getDeckWrapper(UserData::DECK_INDEX_NORMAL, 0))
        for (const auto& [key, robo] : r->roboMap)
            if (robo)
                deck->addRoboKey(key);
    buyStageUpgrades(wrapper);
}

UserData& UserDataWrapper::record() const
{
    if (!data)
        throw std::logic_error("the player model has no player record yet");
    return *data;
}

} // namespace tav

// The battle's packets: the stamina a battle costs, paid once the intro has played; the finish of
// a stage battle, checked against what the entry and the holdings allow, with the rewards the
// zone's definitions give; and the retry offer and the retry with a newly dealt deck.
#include "GameModel.h"

#include "tav/data/compati/CampaignClearRankParam.h"
#include "tav/data/compati/CampaignDef.h"
#include "tav/data/compati/CampaignEnemyParam.h"
#include "tav/data/compati/CampaignEscapeEnemyParam.h"
#include "tav/data/compati/CampaignWaveParam.h"
#include "tav/data/compati/BattleRewardDef.h"
#include "tav/data/compati/ClearedNumRewardDef.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/ProbableItemDef.h"
#include "tav/data/compati/DeckData.h"
#include "tav/data/compati/EventBannerSettingDef.h"
#include "tav/data/compati/ExperienceDef.h"
#include "tav/data/compati/RoboData.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/RewardData.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/ZoneDef.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace standin {

namespace {

using tav::Value;

// The battle the player is in. Until the zone entry is answered by the model, a scenario's
// "battle" ({"zone", "campaign", "boost"} or {"stamina"}) says which one was entered.
EnteredBattle& enteredBattle(PacketCall& call)
{
    if (!call.player.battle && call.scenario.contains("battle")) {
        const nlohmann::json& entry = call.scenario["battle"];
        EnteredBattle battle;
        battle.zoneId = entry.value("zone", 0);
        battle.campaignIndex = entry.value("campaign", 0);
        battle.roboDropBoost = entry.value("boost", false);
        battle.stamina = entry.value("stamina", 0);
        call.player.battle = battle;
    }
    if (!call.player.battle)
        throw std::runtime_error("use stamina: the player has entered no battle");
    return *call.player.battle;
}

// The battle screen starts the entered battle once; a battle entered through its zone has paid
// already, another pays now. The reply is not read.
Value useStamina(PacketCall& call)
{
    EnteredBattle& battle = enteredBattle(call);
    if (battle.started)
        throw std::runtime_error("use stamina: the battle was started before");
    if (!battle.staminaPaid)
        call.game.payStamina(call.player, battle);
    battle.started = true;
    return Value();
}

constexpr int32_t RESULT_WON = 1;
constexpr int32_t RESULT_LOST = 0;
constexpr int32_t RESULT_GIVEUP = -1;
constexpr int32_t ITEM_IDS = 3;

const std::vector<int32_t>& intsOf(const PacketCall& call)
{
    static const std::vector<int32_t> none;
    return call.packet.payloadInt ? *call.packet.payloadInt : none;
}

// The stage battle the player is in and has not finished.
EnteredBattle& runningStage(PacketCall& call, const char* what)
{
    if (!call.player.battle || call.player.battle->stamina > 0)
        throw std::runtime_error(std::string(what) + ": the player is in no stage battle");
    if (call.player.battle->finished)
        throw std::runtime_error(std::string(what) + ": the battle was finished before");
    return *call.player.battle;
}

std::shared_ptr<tav::CampaignDef> campaignOf(GameModel& game, const EnteredBattle& battle)
{
    const auto* zone = game.def().zoneTable.find(battle.zoneId);
    auto campaign = zone && *zone ? (*zone)->campaign(battle.campaignIndex) : nullptr;
    if (!campaign)
        throw std::runtime_error("zone " + std::to_string(battle.zoneId) + " has no campaign "
                                 + std::to_string(battle.campaignIndex));
    return campaign;
}

int32_t held(const tav::UserData& data, int32_t id)
{
    return data.battleItems && size_t(id) < data.battleItems->size() ? (*data.battleItems)[size_t(id)] : 0;
}

// The packed use counter: 4 bits per item id, nothing in field 0 or beyond the last item, and no
// item used more often than the player holds it or a battle allows it.
void checkUsedItems(GameModel& game, const tav::UserData& data, int32_t packed)
{
    if ((packed & 0xF) != 0 || (uint32_t(packed) >> (4 * (ITEM_IDS + 1))) != 0)
        throw std::runtime_error("used items: fields outside the items in " + std::to_string(packed));
    const auto& rule = game.def().rule;
    for (int32_t id = 1; id <= ITEM_IDS; ++id) {
        const int32_t used = (packed >> (4 * id)) & 0xF;
        // The rules list the allowed uses by missile, time stop, replace.
        const size_t slot = id == 1 ? 0 : id == 3 ? 1 : 2;
        const int32_t allowed = rule && rule->usableBattleItemNumbers && slot < rule->usableBattleItemNumbers->size()
                                    ? (*rule->usableBattleItemNumbers)[slot]
                                    : 0;
        if (used > held(data, id) || used > allowed)
            throw std::runtime_error("used items: " + std::to_string(used) + " of item " + std::to_string(id)
                                     + ", " + std::to_string(held(data, id)) + " held, "
                                     + std::to_string(allowed) + " allowed");
    }
}

void takeUsedItems(tav::UserData& data, int32_t packed)
{
    for (int32_t id = 1; id <= ITEM_IDS; ++id) {
        const int32_t used = (packed >> (4 * id)) & 0xF;
        if (used > 0 && data.battleItems && size_t(id) < data.battleItems->size())
            (*data.battleItems)[size_t(id)] = uint8_t(std::max(0, held(data, id) - used));
    }
}

// The campaign's experience to every robo of the deck fought with, a level for each step of its
// experience type's table that the experience covers, up to the cap of its rarity and grade.
void addDeckExp(GameModel& game, tav::UserData& data, int32_t deckIndex, int32_t exp)
{
    if (exp <= 0 || !data.decks || deckIndex < 0 || size_t(deckIndex) >= data.decks->size())
        return;
    const auto& deck = (*data.decks)[size_t(deckIndex)];
    if (!deck || !deck->robos)
        return;
    for (const int32_t key : *deck->robos) {
        const auto* owned = key > 0 ? data.roboMap.find(key) : nullptr;
        const auto* def = owned && *owned ? game.def().roboTable.find((*owned)->roboId) : nullptr;
        if (!def || !*def)
            continue;
        tav::RoboData& robo = **owned;
        const int32_t cap = tav::RoboDef::levelCap((*def)->rarity, robo.evolutionGrade);
        const auto* curve = game.def().experienceTable.find((*def)->experienceType);
        robo.exp = int32_t(uint32_t(robo.exp) + uint32_t(exp));
        if (curve && *curve && (*curve)->experience) {
            const auto& needs = *(*curve)->experience;
            for (int32_t level = robo.level; level >= 0 && size_t(level) < needs.size() && robo.level < cap; ++level) {
                if (robo.exp < needs[size_t(level)])
                    break;
                robo.exp -= needs[size_t(level)];
                ++robo.level;
            }
        }
        if (robo.level >= cap)
            robo.exp = 0;
    }
}

// The extra reward percent of the running events for that campaign: a zone event names the zone
// and the campaign, a planet event the planet and the campaign, either of them -1 for any.
int32_t eventRewardBonus(PacketCall& call, int32_t zoneId, int32_t campaignIndex)
{
    const auto* zone = call.game.def().zoneTable.find(zoneId);
    const int32_t planetId = zone && *zone ? (*zone)->planetId : 0;
    const double now = double(std::chrono::duration_cast<std::chrono::milliseconds>(
                                  GameClock::wallNow().time_since_epoch())
                                  .count());
    int32_t bonus = 0;
    for (const auto& event : scenarioEvents(call)) {
        const std::vector<int32_t> p = event->eventParam ? *event->eventParam : std::vector<int32_t>{};
        if (p.size() < 3 || event->finishTime <= now)
            continue;
        const auto anyOr = [](int32_t value, int32_t wanted) { return value == -1 || value == wanted; };
        if (event->eventType == tav::EventBannerSettingDef::TYPE_MONEY_EXP_RATEUP_ZONE && p[0] == zoneId
            && p[1] == campaignIndex)
            bonus += p[2];
        else if (event->eventType == tav::EventBannerSettingDef::TYPE_MONEY_EXP_RATEUP_PLANET
                 && anyOr(p[1], campaignIndex) && anyOr(p[0], planetId))
            bonus += p[2];
    }
    return bonus;
}

// The campaign's clear count after this win: one more than the wins counted, a clear the record
// shows without a count being the first.
int32_t countClear(PacketCall& call, const EnteredBattle& battle, bool clearedBefore)
{
    int32_t& count = call.player.clearCounts[{battle.zoneId, battle.campaignIndex}];
    count = std::max(count, clearedBefore ? 1 : 0) + 1;
    return count;
}

std::mt19937& dropStream(PacketCall& call)
{
    if (!call.player.dropStream)
        call.player.dropStream.emplace(call.scenario.value("dropSeed", 5u));
    return *call.player.dropStream;
}

// A carrier's chance of a drop, in hundredths of a percent.
constexpr int32_t CERTAIN = 100 * 100;

// What decides the drops of a won battle: each carrier's chance, the scenario's "dropChance"
// percent (default 100) raised by the clear rank's drop bonus percent, and the percent by which the
// robo-drop boost makes each robo entry of a drop list weigh more than the others.
struct DropOdds {
    int32_t chance = CERTAIN;
    int32_t roboRate = 0;
};

DropOdds dropOdds(PacketCall& call, const EnteredBattle& battle, const tav::CampaignDef& campaign,
                  const tav::CampaignClearRankParam* rank)
{
    const int64_t base = std::clamp(call.scenario.value("dropChance", 100), 0, 100);
    const int64_t bonus = rank ? rank->dropBonus : 0;
    const auto& rule = call.game.def().rule;
    DropOdds odds;
    odds.chance = int32_t(std::clamp<int64_t>(base * (100 + bonus), 0, CERTAIN));
    odds.roboRate = std::max(0, campaign.additionalRoboDropRate(battle.roboDropBoost,
                                                                rule ? rule->staminaBoostRewardRate : 0));
    return odds;
}

// One item of the enemy's drop list, or none when its chance fails, it drops nothing or it names a
// list the game lacks. Without a boost every entry of the list is alike.
std::shared_ptr<tav::ItemParam> drawDrop(PacketCall& call, const tav::CampaignEnemyParam* enemy, const DropOdds& odds)
{
    if (!enemy || !enemy->dropsItem())
        return nullptr;
    const auto* list = call.game.def().battleRewardTable.find(enemy->rewardId);
    if (!list || !*list || !(*list)->items)
        return nullptr;
    std::vector<std::shared_ptr<tav::ItemParam>> items;
    for (const auto& entry : *(*list)->items)
        if (entry && entry->item)
            items.push_back(entry->item);
    if (items.empty())
        return nullptr;
    std::mt19937& stream = dropStream(call);
    // A certain drop takes no roll, so that a scenario at the full chance draws the same items
    // from the same seed whatever rank the clear earned.
    if (odds.chance < CERTAIN && std::uniform_int_distribution<int32_t>(0, CERTAIN - 1)(stream) >= odds.chance)
        return nullptr;
    if (odds.roboRate == 0) {
        std::uniform_int_distribution<size_t> choose(0, items.size() - 1);
        return items[choose(stream)];
    }
    std::vector<double> weights;
    for (const auto& item : items)
        weights.push_back(item->kind == tav::ItemParam::KIND_ROBO ? 100.0 + odds.roboRate : 100.0);
    std::discrete_distribution<size_t> choose(weights.begin(), weights.end());
    return items[choose(stream)];
}

// The prizes of a won stage into the holdings and the reward, in the order the result shows them:
// the campaign's prize for this clear count, then the drops of the enemies of the waves that carry
// one, then those of the escape enemies caught, each by the battle's odds. A prize the garage has no room for waits in the
// present box and is marked as excess.
void grantPrizes(PacketCall& call, const EnteredBattle& battle, const tav::CampaignDef& campaign, int32_t clearNum,
                 const std::vector<int32_t>& caughtEscapes, const DropOdds& odds, tav::RewardData& reward)
{
    std::vector<std::pair<std::shared_ptr<tav::ItemParam>, int32_t>> prizes;
    if (campaign.specialRewards)
        for (const auto& special : *campaign.specialRewards)
            if (special && special->item && special->clearNum == clearNum)
                prizes.emplace_back(special->item, tav::RewardData::REWARD_TYPE_RANDOM);
    const auto* zone = call.game.def().zoneTable.find(battle.zoneId);
    if (zone && *zone)
        for (const auto& wave : (*zone)->wavesOf(battle.campaignIndex))
            if (wave && wave->enemies)
                for (const auto& enemy : *wave->enemies)
                    if (auto drop = drawDrop(call, enemy.get(), odds))
                        prizes.emplace_back(drop, tav::RewardData::REWARD_TYPE_DEFEAT);
    // The escape ids are indices into the entry's list, which leaves out empty entries.
    std::vector<std::shared_ptr<tav::CampaignEscapeEnemyParam>> escapes;
    if (campaign.escape)
        for (const auto& escape : *campaign.escape)
            if (escape)
                escapes.push_back(escape);
    for (const int32_t id : caughtEscapes)
        if (auto drop = drawDrop(call, escapes[size_t(id)]->enemy.get(), odds))
            prizes.emplace_back(drop, tav::RewardData::REWARD_TYPE_ESCAPE);

    reward.rewardTypes.emplace();
    reward.isExcessFlags.emplace();
    for (const auto& [item, type] : prizes) {
        const bool excess = atCap(call, *item);
        reward.items->push_back(std::make_shared<tav::ItemParam>(*item));
        reward.rewardTypes->push_back(uint8_t(type));
        reward.isExcessFlags->push_back(excess ? 1 : 0);
        if (excess) {
            addPresent(call, {{"item", nlohmann::json::parse(item->toJson().dump())},
                              {"message", {{"ja", "ガレージに入りきらなかったステージの報酬です。"},
                                           {"en", "A stage prize that did not fit in your garage."}}},
                              {"hoursAgo", 0}});
            reward.param->push_back(Value());
        } else {
            reward.param->push_back(grantItem(call, *item));
        }
    }
    reward.normalItemCount = int8_t(std::min<size_t>(prizes.size(), 127));
}

// [result, used items, clear time, caught escape ids...], or [-1, used items] for a give-up. The
// rewards are the campaign's at the reward rate of its clear rank and events with its prizes; the
// battle ends with the first finish.
Value finishZone(PacketCall& call)
{
    EnteredBattle& battle = runningStage(call, "finish zone");
    const auto& ints = intsOf(call);
    if (ints.size() < 2)
        throw std::runtime_error("finish zone: " + std::to_string(ints.size()) + " ints");
    const int32_t result = ints[0];
    if (result != RESULT_WON && result != RESULT_LOST && result != RESULT_GIVEUP)
        throw std::runtime_error("finish zone: result " + std::to_string(result));
    auto& data = *call.player.data;
    checkUsedItems(call.game, data, ints[1]);
    if (result == RESULT_GIVEUP) {
        if (ints.size() != 2)
            throw std::runtime_error("finish zone: a give-up carries " + std::to_string(ints.size()) + " ints");
    } else {
        if (ints.size() < 3 || ints[2] < 0)
            throw std::runtime_error("finish zone: no clear time of 0 or more");
        for (size_t i = 3; i < ints.size(); ++i)
            if (ints[i] < 0 || size_t(ints[i]) >= battle.escapeEnemies)
                throw std::runtime_error("finish zone: escape id " + std::to_string(ints[i]) + " of "
                                         + std::to_string(battle.escapeEnemies));
    }
    const auto campaign = campaignOf(call.game, battle);
    battle.finished = true;
    takeUsedItems(data, ints[1]);
    if (result == RESULT_GIVEUP)
        return Value();

    auto reward = std::make_shared<tav::RewardData>();
    reward->items.emplace();
    reward->param.emplace();
    reward->clearRankId = -1;
    // Won or lost, the battle's supporter is offered for following; the follow packet follows it.
    reward->supportedRecommendUserProfile = battle.supporter;
    reward->isMaxFollowNum = followListFull(call);
    call.player.supporter = battle.supporter;
    if (result == RESULT_WON) {
        const auto rank = campaign->rankInReach(ints[2] / 1000.0);
        if (rank)
            reward->clearRankId = rank->id;
        // The rate the stage-start and result screens show: the campaign's, the rank's and the
        // running events' bonuses over 100 percent, on money and experience alike.
        const int64_t rate = 100 + campaign->rewardBonus + (rank ? rank->rewardBonus : 0)
                             + eventRewardBonus(call, battle.zoneId, battle.campaignIndex);
        const auto rated = [rate](int32_t amount) { return int32_t(std::max<int64_t>(0, amount * rate / 100)); };
        reward->exp = rated(campaign->exp);
        reward->money = rated(campaign->rewardMoney);
        reward->rankPoint = campaign->rankPoint;
        data.money += reward->money;
        call.game.settleRankPoints(call.player, *reward);
        addDeckExp(call.game, data, battle.deckIndex, reward->exp);
        uint8_t& clears = GameModel::clearByte(data, battle.zoneId);
        const uint8_t bit = uint8_t(1u << (battle.campaignIndex & 7));
        const int32_t clearNum = countClear(call, battle, (clears & bit) != 0);
        clears |= bit;
        grantPrizes(call, battle, *campaign, clearNum, std::vector<int32_t>(ints.begin() + 3, ints.end()),
                    dropOdds(call, battle, *campaign, rank.get()), *reward);
        countMission(call, "battlesWon");
        appearRaidBoss(call, *reward);
    }
    return Value::list({Value::record(reward), Value::list({}), Value::list({})});
}

int32_t freeRetriesLeft(GameModel& game, const Player& player)
{
    const auto& rule = game.def().rule;
    return std::max(0, (rule ? rule->freeRetryNum : 0) - player.retriesUsed);
}

int32_t retryCost(GameModel& game)
{
    const auto& rule = game.def().rule;
    return rule ? std::max<int32_t>(0, rule->retryUseMetal) : 0;
}

// [cost in premium currency, free retries left] for the battle the player is losing.
Value checkRetry(PacketCall& call)
{
    // A lost match offers the retry too.
    if (!call.player.match)
        runningStage(call, "check retry");
    return Value::list({Value::number(retryCost(call.game)), Value::number(freeRetriesLeft(call.game, call.player))});
}

// [used items]: a new attempt of a stage or a match with a newly dealt deck, free while free retries are left, else for
// the cost in premium currency, the paid kind spent first.
Value retryZone(PacketCall& call)
{
    // A lost match is retried as a stage is: a new deal of the same deck against the same recorded deck.
    EnteredBattle& battle = call.player.match && call.player.battle ? *call.player.battle : runningStage(call, "retry zone");
    const auto& ints = intsOf(call);
    if (ints.size() != 1)
        throw std::runtime_error("retry zone: " + std::to_string(ints.size()) + " ints");
    auto& data = *call.player.data;
    checkUsedItems(call.game, data, ints[0]);
    int32_t charged = 0;
    if (freeRetriesLeft(call.game, call.player) > 0) {
        ++call.player.retriesUsed;
    } else {
        charged = retryCost(call.game);
        if (data.chargeMetal + data.freeMetal < charged)
            throw std::runtime_error("retry zone: " + std::to_string(charged) + " asked, "
                                     + std::to_string(data.chargeMetal + data.freeMetal) + " held");
        const int32_t paid = std::min(data.chargeMetal, charged);
        data.chargeMetal -= paid;
        data.freeMetal -= charged - paid;
    }
    auto deck = call.game.dealDeck(data, battle.deckIndex);
    if (!deck)
        throw std::runtime_error("retry zone: the deck has no leader");
    takeUsedItems(data, ints[0]);
    ++battle.attempt;
    return Value::list({Value::record(deck), Value::list({Value::number(charged)})});
}

} // namespace

void addBattlePackets(std::map<int32_t, PacketHandler>& handlers)
{
    handlers[tav::ServletConstants::PACKET_USE_STAMINA] = useStamina;
    handlers[tav::ServletConstants::PACKET_FINISH_ZONE] = finishZone;
    handlers[tav::ServletConstants::PACKET_CHECK_RETRY] = checkRetry;
    handlers[tav::ServletConstants::PACKET_RETRY_ZONE] = retryZone;
}

} // namespace standin

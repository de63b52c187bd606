// The raid's end: the finish packet with the boss damage and the tallies of what was destroyed,
// the reply's rewards, the raid result screen, and the way back to the raid lobby.
#include "tav/battle/RaidBattleArranger.h"

#include "tav/battle/BattleSession.h"
#include "tav/battle/ModeView.h"
#include "tav/battle/ModeReply.h"
#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/battle/result/RaidRewardDialog.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/LocalData.h"
#include "tav/data/ScreenArguments.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/RewardData.h"
#include "tav/data/compati/RoboData.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/StaminaData.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/ResponseMismatchError.h"
#include "tav/net/StrellPacketUtil.h"

#include "platform/audio/SoundManager.h"
#include "zokr/Zo.h"

#include <string>

namespace tav {

namespace {

constexpr const char* RAID_LOBBY = "RaidBattleState";
// The raid deck's kind for the experience of its robos.
constexpr int32_t DECK_KIND_RAID = 2;

// Short name for the reply reader, shared by the member functions and lambdas below, which pick
// the reply's parts by position.
constexpr auto at = &ModeReply::at;

// The result stays optional, so a caller has to allow for a missing list, as the dialog's callback
// does with value_or.
std::optional<std::vector<std::shared_ptr<RoboData>>> robosAt(const Value& list, size_t index)
{
    return ModeReply::recordsAt<RoboData>(list, index);
}

} // namespace

// Each list is preceded by its count, so the order and the counts must stay in step. With result
// 1, item 0, a boss down from 5000 to 1200 HP, enemies 11 and 12 destroyed, no escape enemies and
// one sub-boss 40 hurt by 300, the ints are 1, 0, 3800, 2, 11, 12, 0, 1, 40, 300.
std::vector<int32_t> RaidBattleArranger::resultPayload(int32_t result) const
{
    std::vector<int32_t> ints{result, usedBattleItem, raidBossModel ? startingHp - raidBossModel->hp : 0};
    ints.push_back(int32_t(defeatEnemys.size()));
    ints.insert(ints.end(), defeatEnemys.begin(), defeatEnemys.end());
    ints.push_back(int32_t(defeatEscapeEnemys.size()));
    ints.insert(ints.end(), defeatEscapeEnemys.begin(), defeatEscapeEnemys.end());
    // The raid's own sub-boss list drives the loop, not the map of spawned models. Every entry
    // writes exactly two ints, id and damage, even a null one (0, 0), so the count written first
    // always matches.
    const auto& subs = raidInfoWrapper->subBoss();
    ints.push_back(subs ? int32_t(subs->size()) : 0);
    for (const auto& sub : subs.value_or(std::vector<std::shared_ptr<CampaignEnemyParam>>{})) {
        const int32_t id = sub ? sub->roboId : 0;
        ints.push_back(id);
        // A sub-boss that never entered was not hurt.
        const auto model = raidSubBossModelMap.find(id);
        const auto start = startingSubHpMap.find(id);
        ints.push_back(model != raidSubBossModelMap.end() && start != startingSubHpMap.end()
                           ? start->second - model->second->hp
                           : 0);
    }
    return ints;
}

void RaidBattleArranger::processResult(int32_t result, const std::shared_ptr<ZoneDef>&, uint32_t, int32_t,
                                       int32_t waitTime, ResultCallback callback)
{
    // processGiveup tests and sets the same flag, so one arranger sends at most one finish packet.
    // Without a manager the call returns before the flag is set, and the callback is not called.
    if (sentResult || !manager_)
        return;
    sentResult = true;
    manager_->getSectionGroup(true).removeAllGroundCondition(true);
    manager_->getSectionGroup(false).removeAllGroundCondition(true);
    auto packet = StrellPacketUtil::createWithInt(ServletConstants::PACKET_RAIDBATTLE_FINISH, resultPayload(result));
    // Taken at sending, like the payload, and carried by value to the result screen, so what
    // happens to the models while the reply is awaited does not alter the HP shown.
    const int32_t currentHp = bossGroupHp();
    HttpConnector::main().sendRequest(packet, guarded([this, result, currentHp, waitTime, callback](const Value& reply) {
                                          resultReceived(reply, result, currentHp, waitTime, callback);
                                      }));
}

// With a callback, the caller receives the function that opens the result and decides when to run
// it; without one it runs at once.
void RaidBattleArranger::resultReceived(const Value& reply, int32_t result, int32_t currentHp, int32_t waitTime,
                                        const ResultCallback& callback)
{
    const auto reward = at(reply, 0).recordAs<RewardData>();
    if (!reward) {
        // Nothing to show: the error is reported and the player goes back to the raid lobby.
        zokr::Zo::traceLog(std::string("raid finish: the reply carries no reward"), reply.toString());
        // The callback is not called on this path, and the zeros stand for no earlier rank and no
        // metal reward.
        requestLobby(0, 0);
        return;
    }
    ResponseMismatchError::requireItemValues(reward->items ? reward->items->size() : 0,
                                             reward->param ? reward->param->size() : 0, "raid finish");
    // One flag per item in the same order, 0 for a null item. They have to be worked out before
    // showResult adds the items, because they tell which robos were not yet acquired until then.
    std::vector<int32_t> newRoboFlags;
    for (const auto& item : reward->items.value_or(std::vector<std::shared_ptr<ItemParam>>{}))
        newRoboFlags.push_back(
            item && item->kind == ItemParam::KIND_ROBO && !UserDataWrapper::wrapper.isAcquiredRobo(item->id) ? 1 : 0);
    // The music stops as soon as the caller runs this; the result follows after waitTime.
    ShowResult show = guarded([this, reply, result, currentHp, waitTime, newRoboFlags]() {
        plat::SoundManager::stopMusic();
        later(waitTime, [this, reply, result, currentHp, newRoboFlags] { showResult(reply, result, currentHp, newRoboFlags); });
    });
    if (callback)
        callback(show);
    else
        show();
}

// The reward is used without a null test because resultReceived has already turned back a reply
// without one. Items, money and metal are credited before the dialog opens; rank points,
// experience, evolutions and the removal of used items wait for the dialog's callback.
void RaidBattleArranger::showResult(const Value& reply, int32_t result, int32_t currentHp,
                                    std::vector<int32_t> newRoboFlags)
{
    const auto reward = at(reply, 0).recordAs<RewardData>();
    auto& user = UserDataWrapper::wrapper;
    const auto& items = reward->items;
    const Value params = reward->param ? Value::list(*reward->param) : Value();
    // Items and params are paired by index, so a null item is skipped without shifting the params
    // of those after it.
    if (items)
        for (size_t i = 0; i < items->size(); ++i)
            if ((*items)[i])
                user.addItem(*(*items)[i], at(params, i));
    if (reward->money > 0)
        user.addMoney(reward->money);
    if (reward->rankupRewardMetal > 0)
        user.addFreeMetal(reward->rankupRewardMetal);
    manager_->modeView().cleanupOnBattleResult();
    RaidRewardDialog::Arguments args;
    args.result = result;
    args.info = raidInfoWrapper;
    args.currentHp = currentHp;
    args.rewardData = reward;
    args.oldRobo = robosAt(reply, 1);
    args.newRobo = robosAt(reply, 2);
    args.newRoboFlag = std::move(newRoboFlags);
    // Captures copies and not the arranger, so nothing here depends on the arranger still existing
    // when the dialog calls back.
    args.callback = [reward, newRobos = args.newRobo, used = usedBattleItem] {
        auto& user = UserDataWrapper::wrapper;
        // Read before the rank points are added: both the upgrade check and the lobby need the
        // rank from before the raid.
        const int32_t lastRank = user.getPlayerRank();
        if (reward->rankPoint > 0)
            user.addRankPoint(reward->rankPoint);
        const auto local = DataStorage::getLocalData();
        // Local data is saved only when the flag changes from false to true.
        if (user.existsNewUpgrade(lastRank) && local && !local->existsNewUpgrade) {
            local->existsNewUpgrade = true;
            DataStorage::saveLocalData();
        }
        if (reward->exp > 0)
            user.addExpForDeckRobo(DECK_KIND_RAID, reward->exp);
        for (const auto& robo : newRobos.value_or(std::vector<std::shared_ptr<RoboData>>{}))
            if (robo)
                user.setRoboEvolution(*robo);
        removeUsedBattleItems(used);
        requestLobby(lastRank, reward->rankupRewardMetal);
    };
    ZoUtil::pushDialog(RaidRewardDialog::CLASS_NAME, args);
}

// A give-up sends just -1 and the used item, with no damage or tallies, and nothing is read from
// the reply. The used items are removed once it arrives; the lobby is requested only when
// toWorldState is set.
void RaidBattleArranger::processGiveup(bool toWorldState)
{
    if (sentResult || !manager_)
        return;
    sentResult = true;
    manager_->getSectionGroup(true).removeAllGroundCondition(true);
    manager_->getSectionGroup(false).removeAllGroundCondition(true);
    const int32_t used = usedBattleItem;
    auto packet = StrellPacketUtil::createWithInt(ServletConstants::PACKET_RAIDBATTLE_FINISH, std::vector<int32_t>{-1, used});
    HttpConnector::main().sendRequest(packet, guarded([this, used, toWorldState](const Value&) {
                                          removeUsedBattleItems(used);
                                          if (toWorldState)
                                              later(GIVEUP_LOBBY_DELAY_MS, [] { requestLobby(0, 0); });
                                      }));
}

// Reply slots 0 to 3 go to the lobby unread; slot 4 replaces the stamina only if it holds a
// record.
void RaidBattleArranger::requestLobby(int32_t lastRank, int32_t rewardMetal)
{
    HttpConnector::main().sendRequest(
        StrellPacketUtil::create(ServletConstants::PACKET_RAIDBATTLE_ALIVE_LIST), [lastRank, rewardMetal](const Value& reply) {
            if (const auto stamina = at(reply, 4).recordAs<StaminaData>())
                UserDataWrapper::wrapper.setStaminaData(stamina);
            const Value& ranking = at(reply, 5);
            // The type is tested before the number is read, so a missing or non-numeric state
            // counts as not running.
            const bool running = at(ranking, 0).isNumber() && at(ranking, 0).asNumber() == 1;
            RaidBattleArguments args{at(reply, 0), at(reply, 1), at(reply, 2), at(reply, 3), running};
            args.lastRank = lastRank;
            args.rewardMetal = rewardMetal;
            ZoUtil::switchScreen(RAID_LOBBY, args);
        });
}

} // namespace tav

// The campaign mode's end: the finish-zone packet, the rewards of its reply, the reward or lose
// screen and where the player goes from there.
#include "tav/battle/SingleBattleArranger.h"

#include "tav/battle/BattleSession.h"
#include "tav/battle/ModeView.h"
#include "tav/battle/BattleGameStateInternal.h"
#include "tav/battle/result/LoseDialog.h"
#include "tav/battle/result/RewardDialog.h"
#include "tav/common/NativeExtensions.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/EventDataWrapper.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LocalData.h"
#include "tav/data/ScreenArguments.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/RewardData.h"
#include "tav/data/compati/RoboData.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/StaminaData.h"
#include "tav/data/compati/TalkDef.h"
#include "tav/data/compati/Value.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/ResponseMismatchError.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/NoticeDialog.h"
#include "tav/ui/UiPorts.h"

#include "tanative/ane/AttributionTrackingConstants.h"

#include "platform/audio/SoundManager.h"

namespace tav {

namespace {

using Robos = std::optional<std::vector<std::shared_ptr<RoboData>>>;

// A list of owned robos of a reply, null entries kept; anything but a list or null is malformed.
Robos robosOf(const Value& value, const char* what)
{
    // Null and an empty list stay apart: null gives no list at all, while an empty list gives a
    // list without robos. The dialogs receive that difference unchanged.
    if (value.isNull())
        return std::nullopt;
    if (!value.isList())
        throw ResponseMismatchError(std::string("finish zone, ") + what + " " + ResponseMismatchError::describe(value));
    std::vector<std::shared_ptr<RoboData>> robos;
    for (const Value& entry : value.asList()) {
        if (!entry.isNull() && !entry.recordAs<RoboData>())
            throw ResponseMismatchError(std::string("finish zone, ") + what + " entry "
                                        + ResponseMismatchError::describe(entry));
        robos.push_back(entry.recordAs<RoboData>());
    }
    return robos;
}

} // namespace

void SingleBattleArranger::processResult(int32_t result, const std::shared_ptr<ZoneDef>&, uint32_t, int32_t clearTime,
                                         int32_t waitTime, ResultCallback callback)
{
    // The flag is shared with processGiveup, so whichever of the two runs first ends the battle on
    // the server. A later call returns without sending anything and without running its callback.
    if (sentResult || !manager_)
        return;
    // Set before the request goes out, so a second call that arrives while the reply is still
    // awaited is already turned away.
    sentResult = true;
    std::vector<int32_t> ints{result, usedBattleItem, clearTime};
    // The mode's own values follow the three fixed ones, so result, used item and clear time keep
    // positions 0, 1 and 2. With result 1, item 0, time 90 and the extra values {7, 8} the packet
    // carries 1, 0, 90, 7, 8.
    ints.insert(ints.end(), finishZoneParam.begin(), finishZoneParam.end());
    HttpConnector::main().sendRequest(
        StrellPacketUtil::createWithInt(ServletConstants::PACKET_FINISH_ZONE, ints),
        guarded([this, result, clearTime, waitTime, callback](const Value& reply) {
            onFinishReply(reply, result, clearTime, waitTime, callback);
        }));
}

void SingleBattleArranger::onFinishReply(const Value& reply, int32_t result, int32_t clearTime, int32_t waitTime,
                                         ResultCallback callback)
{
    // Everything that can be malformed is checked from here down to the item test, before the
    // first change to the player's data. A reply that throws therefore leaves that data as it was.
    if (!reply.isList() || reply.asList().empty())
        throw ResponseMismatchError("finish zone " + ResponseMismatchError::describe(reply));
    const auto& parts = reply.asList();
    const auto reward = parts[0].recordAs<RewardData>();
    if (!reward)
        throw ResponseMismatchError("finish zone, reward " + ResponseMismatchError::describe(parts[0]));
    // Only the reward in part 0 is required. A reply with one or two parts is accepted and leaves
    // the robo lists it lacks unset.
    const Robos oldRobos = parts.size() > 1 ? robosOf(parts[1], "robos before") : std::nullopt;
    const Robos newRobos = parts.size() > 2 ? robosOf(parts[2], "robos after") : std::nullopt;
    // A missing list counts as empty. The two lists run in parallel, values[i] belonging to
    // items[i], which is why both sizes are handed over for checking before they are indexed
    // together.
    const auto items = reward->items.value_or(std::vector<std::shared_ptr<ItemParam>>{});
    const auto values = reward->param.value_or(std::vector<Value>{});
    ResponseMismatchError::requireItemValues(items.size(), values.size(), "finish zone");
    // A null item has to stop here, because the code below dereferences each entry without a test.
    if (std::any_of(items.begin(), items.end(), [](const auto& item) { return !item; }))
        throw ResponseMismatchError("finish zone, an item of another kind");

    UserDataWrapper& player = UserDataWrapper::wrapper;
    // Taken before the items are added, so a flag tells what the player owned before this reward.
    // A robo not yet acquired followed by an item of another kind gives {1, 0}; the same new robo
    // twice gives {1, 1}, as nothing is added in between.
    std::vector<int32_t> newRoboFlags;
    for (const auto& item : items)
        newRoboFlags.push_back(item->kind == ItemParam::KIND_ROBO && !player.isAcquiredRobo(item->id) ? 1 : 0);
    bool firstClear = false;
    // Only result 1 counts a clear, and it is counted as soon as the reply arrives, not when the
    // screen opens. The clear is the first when the returned count is 1.
    if (result == 1) {
        const bool ranked = campaigndef->ranks && !campaigndef->ranks->empty();
        firstClear = player.countZoneCleared(zonedef->id, int32_t(campaignId), ranked, reward->clearRankId) == 1;
    }
    // Holds copies of all it needs because it runs after the reply is gone. The rewards are added
    // inside it, so they reach the player's data only once it is called, and a second call would
    // add them again.
    ShowResult show = guarded([this, result, firstClear, reward, oldRobos, newRobos, newRoboFlags, clearTime,
                               waitTime, items, values] {
        plat::SoundManager::stopMusic();
        later(waitTime, [this, result, firstClear, reward, oldRobos, newRobos, newRoboFlags, clearTime, items, values] {
            // Items, money and metal are added before the result screen opens. Experience and rank
            // points wait until that screen calls back.
            UserDataWrapper& player = UserDataWrapper::wrapper;
            for (size_t i = 0; i < items.size(); ++i)
                player.addItem(*items[i], values[i]);
            if (reward->money > 0)
                player.addMoney(reward->money);
            if (reward->rankupRewardMetal > 0)
                player.addFreeMetal(reward->rankupRewardMetal);
            manager_->modeView().cleanupOnBattleResult();
            showResult(result, firstClear, reward, oldRobos, newRobos, newRoboFlags, clearTime);
        });
    });
    // A caller that passes a callback decides when the result appears and has to call show itself;
    // without one it starts at once.
    if (callback)
        callback(show);
    else
        show();
}

void SingleBattleArranger::showResult(int32_t result, bool firstClear, const std::shared_ptr<RewardData>& reward,
                                      const Robos& oldRobos, const Robos& newRobos,
                                      const std::vector<int32_t>& newRoboFlags, int32_t clearTime)
{
    // Only 0 leads to the lose screen; any other value opens the reward screen.
    if (result == 0) {
        LoseDialog::Arguments lose;
        lose.addExp = reward->exp;
        lose.supportedUserProfileData = reward->supportedRecommendUserProfile;
        lose.isMaxFollowNum = reward->isMaxFollowNum;
        // A lost battle still credits its experience and uses up the battle item. The rank -1
        // tells toWorld that there is no rank change to announce.
        lose.callback = guarded([this, reward, newRobos] {
            afterResult(*reward, newRobos);
            toWorld(-1, 0);
        });
        ZoUtil::pushDialog(LOSE_DIALOG, lose);
        return;
    }
    RewardDialog::Arguments won;
    won.campaignDef = campaigndef;
    won.firstClear = firstClear;
    won.rewardData = reward;
    won.oldRobo = oldRobos;
    won.newRobo = newRobos;
    won.newRoboFlag = newRoboFlags;
    won.clearTime = clearTime;
    won.eventRewardBonus = EventDataWrapper::getEventRewardBonus(*zonedef, int32_t(campaignId));
    won.callback = guarded([this, firstClear, reward, newRobos] {
        UserDataWrapper& player = UserDataWrapper::wrapper;
        // Read before the points are added, since the upgrade test below and the screens that
        // follow need the rank the player had when the battle ended.
        const int32_t lastRank = player.getPlayerRank();
        if (reward->rankPoint > 0)
            player.addRankPoint(reward->rankPoint);
        const auto local = DataStorage::getLocalData();
        // Local data is written only when the mark changes from false to true, so further wins do
        // not save it again.
        if (local && player.existsNewUpgrade(lastRank) && !local->existsNewUpgrade) {
            local->existsNewUpgrade = true;
            DataStorage::saveLocalData();
        }
        // The bookkeeping comes first because afterWin switches to another screen.
        afterResult(*reward, newRobos);
        afterWin(firstClear, reward, lastRank);
    });
    ZoUtil::pushDialog(REWARD_DIALOG, won);
}

// Shared by the win and the lose path, and run from the dialog's callback. An unset robo list is
// treated as empty and null entries are skipped, so a short reply only leaves out the evolution
// step.
void SingleBattleArranger::afterResult(const RewardData& reward, const Robos& newRobos)
{
    UserDataWrapper& player = UserDataWrapper::wrapper;
    if (reward.exp > 0)
        player.addExpForDeckRobo(0, reward.exp);
    for (const auto& robo : newRobos.value_or(std::vector<std::shared_ptr<RoboData>>{}))
        if (robo)
            player.setRoboEvolution(*robo);
    // The used item leaves the player's data here after a finished battle, and in the reply
    // handler of processGiveup after an abandoned one.
    removeUsedBattleItems(usedBattleItem);
    trackResult();
}

void SingleBattleArranger::trackResult()
{
    using Track = tanative::AttributionTrackingConstants;
    const auto local = DataStorage::getLocalData();
    // The event text joins the numbers without a separator: zone 3 with campaign 2 gives
    // "32result". Zones above 5 do not send this event even in tutorial mode.
    if (local && local->tutorialMode && zonedef->id <= 5)
        NativeExtensions::trackEvent(
            Track::TRACK_TUTORIAL_STAGE(std::to_string(zonedef->id) + std::to_string(campaignId) + "result"));
    NativeExtensions::trackEvent(Track::TRACK_PLANET_CLEAR(zonedef->planetId));
}

// Picks one way out, in this order: the closing talk, the raid challenge, the world map. A talk
// that is shown therefore takes the place of the raid offer, even when the reward names a raid
// boss.
void SingleBattleArranger::afterWin(bool firstClear, const std::shared_ptr<RewardData>& reward, int32_t lastRank)
{
    const int32_t metal = reward->rankupRewardMetal;
    // An id of 0 or less means no talk. If no definition is found for a positive id, the choice
    // moves on to the raid test.
    const auto talk = campaigndef->afterTalkId > 0 ? GameSetting::getTalkDef(campaigndef->afterTalkId) : nullptr;
    if (talk && (!talk->firstClearOnly || firstClear)) {
        // The inner function captures only the two numbers and not this object, because it runs
        // after the battle screen has been left.
        ZoUtil::switchScreen(TALK_STATE, TalkEventArguments{campaigndef->afterTalkId, [lastRank, metal] {
                                                                ZoUtil::switchScreen(WORLD_STATE,
                                                                                     WorldArguments{lastRank, metal});
                                                            }});
        return;
    }
    if (reward->raidBossId > 0) {
        raidBossChallenge(reward, lastRank);
        return;
    }
    toWorld(lastRank, metal);
}

// A negative rank opens the map without arguments and drops the metal. Rank 0 and above is passed
// on together with it.
void SingleBattleArranger::toWorld(int32_t lastRank, int32_t rewardMetal)
{
    if (lastRank < 0)
        ZoUtil::switchScreen(WORLD_STATE, std::any());
    else
        ZoUtil::switchScreen(WORLD_STATE, WorldArguments{lastRank, rewardMetal});
}

void SingleBattleArranger::raidBossChallenge(const std::shared_ptr<RewardData>& reward, int32_t lastRank)
{
    const int32_t metal = reward->rankupRewardMetal;
    // Built before the notice test because it is used in two places: directly, or after the notice
    // has been answered.
    auto confirm = guarded([this, reward, lastRank, metal] {
        const std::string key = reward->isGuildRaidBattle ? "guildraid.confirm.message.challenge"
                                                          : "raid.confirm.message.challenge";
        MessageDialog::show(MessageDialog::TYPE_MESSAGE_CONFIRM, UiPorts::textSource().getUIText(key),
                            guarded([this, lastRank, metal](int answer) {
                                // Answer 0 accepts the challenge; any other answer goes on to the
                                // world map with the rank and metal of this battle.
                                if (answer != 0) {
                                    toWorld(lastRank, metal);
                                    return;
                                }
                                HttpConnector::main().sendRequest(
                                    StrellPacketUtil::create(ServletConstants::PACKET_RAIDBATTLE_ALIVE_LIST),
                                    guarded([lastRank, metal](const Value& reply) {
                                        // Parts 0 to 3 go to the raid screen unopened, part 4 is
                                        // the stamina and part 5 the flags, so fewer than six
                                        // parts cannot be read.
                                        if (!reply.isList() || reply.asList().size() < 6)
                                            throw ResponseMismatchError("raid list "
                                                                        + ResponseMismatchError::describe(reply));
                                        const auto& parts = reply.asList();
                                        if (const auto local = DataStorage::getLocalData()) {
                                            local->seenRaidReinforceInfo = false;
                                            DataStorage::saveLocalData();
                                        }
                                        // A part of another kind is passed over and the stamina
                                        // already held stays.
                                        if (const auto stamina = parts[4].recordAs<StaminaData>())
                                            UserDataWrapper::wrapper.setStaminaData(stamina);
                                        // Only the first number matters: {1, 0} gives true, while
                                        // {0, 1}, an empty list or no list gives false.
                                        const auto flags = battle_internal::intsOf(parts[5]);
                                        // The lobby announces a rank-up of this stage as the
                                        // world map would.
                                        RaidBattleArguments raid{parts[0], parts[1], parts[2], parts[3],
                                                                 flags && !flags->empty() && (*flags)[0] == 1,
                                                                 lastRank, metal};
                                        ZoUtil::switchScreen(RAID_STATE, raid);
                                    }));
                            }));
    });
    UserDataWrapper& player = UserDataWrapper::wrapper;
    // Only a flag of 1 puts the notice in front of the question; with any other value the question
    // comes at once.
    if (player.getNoticeFlag(RAID_NOTICE_ID) != 1) {
        confirm();
        return;
    }
    NoticeDialog::show(RAID_NOTICE_ID, RAID_NOTICE_DELAY_MS, guarded([confirm]() mutable {
        // The value returned by the local update is the one sent, so both sides store the same
        // number. The question opens without waiting for the reply.
        const int32_t value = UserDataWrapper::wrapper.setNoticeFlag(RAID_NOTICE_ID, 6, 2);
        HttpConnector::main().sendRequest(StrellPacketUtil::createWithInt(ServletConstants::PACKET_NOTICE_SET,
                                                                          std::vector<int32_t>{RAID_NOTICE_ID, value}),
                                          {});
        confirm();
    }));
}

// Ends the battle with result -1 and only the used item, without clear time or mode values. It
// takes the same flag as processResult, so a battle sends one or the other.
void SingleBattleArranger::processGiveup(bool toWorldState)
{
    if (sentResult || !manager_)
        return;
    sentResult = true;
    HttpConnector::main().sendRequest(
        StrellPacketUtil::createWithInt(ServletConstants::PACKET_FINISH_ZONE, std::vector<int32_t>{-1, usedBattleItem}),
        guarded([this, toWorldState](const Value&) {
            removeUsedBattleItems(usedBattleItem);
            if (toWorldState)
                later(GIVEUP_LEAVE_MS, [] { ZoUtil::switchScreen(WORLD_STATE, std::any()); });
        }));
}

} // namespace tav

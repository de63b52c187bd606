// The match's end: the finish packet with the player's recorded deck, the league results and
// rewards of its reply, the match result screen, and the way back to the match lobby.
#include "tav/battle/GhostBattleArranger.h"

#include "tav/battle/BattleSession.h"
#include "tav/battle/ModeView.h"
#include "tav/battle/ModeReply.h"
#include "tav/battle/result/MatchRewardDialog.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/data/ScreenArguments.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/GhostBattleInfo.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/RoboData.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/StaminaData.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/ResponseMismatchError.h"
#include "tav/net/StrellPacketUtil.h"

#include "platform/audio/SoundManager.h"

#include <cstdlib>

namespace tav {

namespace {

constexpr const char* MATCH_LOBBY = "MatchBattleState";
// The match deck's kind for the experience of its robos.
constexpr int32_t DECK_KIND_MATCH = 1;

constexpr auto at = &ModeReply::at;
constexpr auto intAt = &ModeReply::intAt;
constexpr auto intsAt = &ModeReply::intsAt;
template <class X> auto recordsAt(const Value& list, size_t index) { return ModeReply::recordsAt<X>(list, index); }

} // namespace

// Sends the result with the player's recording, once per battle. The reply goes to
// resultReceived(), which hands a show step to the callback or runs it itself; after waitTime that
// step calls showResult(), and closing its dialog asks for the lobby.
void GhostBattleArranger::processResult(int32_t result, const std::shared_ptr<ZoneDef>&, uint32_t, int32_t,
                                        int32_t waitTime, ResultCallback callback)
{
    if (sentResult || !manager_)
        return;
    // Set before the request goes out, so neither a second result nor a give-up can send another
    // finish packet while the reply is pending.
    sentResult = true;
    const auto recorded = manager_->createGhostBattleData(battleLog);
    auto packet = StrellPacketUtil::createWithIntAndObject(
        ServletConstants::PACKET_GHOSTBATTLE_FINISH,
        Value::list({Value::number(result), Value::number(usedBattleItem)}), Value::record(recorded));
    HttpConnector::main().sendRequest(packet, guarded([this, result, waitTime, callback](const Value& reply) {
                                          resultReceived(reply, result, waitTime, callback);
                                      }));
}

void GhostBattleArranger::resultReceived(const Value& reply, int32_t result, int32_t waitTime,
                                         const ResultCallback& callback)
{
    const auto items = recordsAt<ItemParam>(reply, 1);
    const Value& values = at(reply, 2);
    // Items and their values are two parallel lists in the reply, entries 1 and 2. Their sizes are
    // compared before anything from the reply is stored.
    ResponseMismatchError::requireItemValues(items ? items->size() : 0, values.isList() ? values.asList().size() : 0,
                                             "match finish");
    // Worked out before showResult() adds the items to the user's data, because a robo just added
    // could no longer be told from one owned before. There is one flag per item, with 0 for a null
    // one, to keep the indices aligned.
    std::vector<int32_t> newRoboFlags;
    for (const auto& item : items.value_or(std::vector<std::shared_ptr<ItemParam>>{}))
        newRoboFlags.push_back(item && item->kind == ItemParam::KIND_ROBO
                                       && !UserDataWrapper::wrapper.isAcquiredRobo(item->id)
                                   ? 1
                                   : 0);
    // Must be stored before the show step, since showResult() reads the win chain back from the
    // user's data.
    if (UserDataWrapper::data)
        UserDataWrapper::data->leagueSeriesVictories = int16_t(intAt(at(reply, 0), 1));
    // The step may run long after this call returns, so it captures its values by copy. The music
    // stops when the step runs, not when the reply arrives.
    ShowResult show = guarded([this, reply, result, waitTime, newRoboFlags]() {
        plat::SoundManager::stopMusic();
        later(waitTime, [this, reply, result, newRoboFlags] { showResult(reply, result, newRoboFlags); });
    });
    if (callback)
        callback(show);
    else
        show();
}

// Credits the items and money before the dialog opens. League points, experience and robo
// evolutions follow only when the dialog closes.
void GhostBattleArranger::showResult(const Value& reply, int32_t result, std::vector<int32_t> newRoboFlags)
{
    manager_->modeView().cleanupOnBattleResult();
    // Entry 0 of the reply is a list of numbers: 0 match points, 1 win chain, 2 longest win chain,
    // 3 experience, 4 money, 5 reward boost.
    const Value& d = at(reply, 0);
    auto& user = UserDataWrapper::wrapper;
    const auto items = recordsAt<ItemParam>(reply, 1);
    const Value& values = at(reply, 2);
    if (items)
        for (size_t i = 0; i < items->size(); ++i)
            if ((*items)[i])
                user.addItem(*(*items)[i], at(values, i));
    if (intAt(d, 4) > 0)
        user.addMoney(intAt(d, 4));
    MatchRewardDialog::Arguments args;
    args.isWin = result == 1;
    args.addExp = intAt(d, 3);
    args.addMoney = intAt(d, 4);
    args.rewardBoostValue = intAt(d, 5);
    args.addMatchPoint = intAt(d, 0);
    // The stored chain can be negative, and the dialog gets its length: -3 is passed as 3.
    args.winChain = std::abs(user.getLeagueSeriesVictories());
    args.maxWinChain = intAt(d, 2);
    args.items = items;
    args.oldRobo = recordsAt<RoboData>(reply, 3);
    args.newRobo = recordsAt<RoboData>(reply, 4);
    args.isExcessFlags = intsAt(reply, 5);
    args.newRoboFlag = std::move(newRoboFlags);
    // The close runs after the screen has let go of the mode, so it holds only the reply.
    args.callback = [reply, used = usedBattleItem] {
        const Value& d = at(reply, 0);
        auto& user = UserDataWrapper::wrapper;
        // The points are added before the maximum is updated, because the maximum is compared with
        // the new total: 1200 points and a gain of 30 pass 1230. The other order would miss a new
        // record made by this match.
        user.addLeaguePoint(intAt(d, 0));
        user.updateMaxLeagueSeriesVictories(intAt(d, 2));
        user.updateLeagueMaxPoint(user.getLeaguePoint());
        if (intAt(d, 3) > 0)
            user.addExpForDeckRobo(DECK_KIND_MATCH, intAt(d, 3));
        for (const auto& robo : recordsAt<RoboData>(reply, 4).value_or(std::vector<std::shared_ptr<RoboData>>{}))
            if (robo)
                user.setRoboEvolution(*robo);
        removeUsedBattleItems(used);
        requestLobby();
    };
    ZoUtil::pushDialog(MatchRewardDialog::CLASS_NAME, args);
}

// Sends -1 as the result and no recording, and shows no result screen. It shares sentResult with
// processResult(), so whichever comes first is the only one to report. The items used are removed
// once the reply is in, and the lobby is requested only for toWorldState.
void GhostBattleArranger::processGiveup(bool toWorldState)
{
    if (sentResult || !manager_)
        return;
    sentResult = true;
    const int32_t used = usedBattleItem;
    auto packet = StrellPacketUtil::createWithInt(ServletConstants::PACKET_GHOSTBATTLE_FINISH, std::vector<int32_t>{-1, used});
    HttpConnector::main().sendRequest(packet, guarded([this, used, toWorldState](const Value&) {
                                          removeUsedBattleItems(used);
                                          // The league counts as played.
                                          UserDataWrapper::wrapper.updateMaxLeagueSeriesVictories(0);
                                          if (toWorldState)
                                              later(GIVEUP_LOBBY_DELAY_MS, [] { requestLobby(); });
                                      }));
}

// Static and without any captured state, so it still works when the mode object is gone, as after
// the result dialog. Entry 1 of the reply renews the stamina if present, and entry 0 is passed to
// the lobby. Without a loaded game definition the lobby gets a null zone.
void GhostBattleArranger::requestLobby()
{
    HttpConnector::main().sendRequest(StrellPacketUtil::create(ServletConstants::PACKET_GHOSTBATTLE_INFO),
                                      [](const Value& reply) {
                                          if (const auto stamina = at(reply, 1).recordAs<StaminaData>())
                                              UserDataWrapper::wrapper.setStaminaData(stamina);
                                          ZoUtil::switchScreen(
                                              MATCH_LOBBY,
                                              MatchBattleArguments{GameSetting::def ? GameSetting::def->ghostZone : nullptr,
                                                                   at(reply, 0).recordAs<GhostBattleInfo>()});
                                      });
}

} // namespace tav

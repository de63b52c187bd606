/*
 * Runs the steps that follow an arrival as a chain of callbacks: each stage opens a dialog or
 * sends a request, and its answer starts the next. The login present reply is the hub: it updates
 * the player model, then branches on whether a reward came and whether receipts are waiting.
 * Callbacks made with step() hold a shared pointer to the chain and go through the owner's guard,
 * so the object must already be owned by a shared_ptr when run() is called. The later phases run
 * in a fixed order: reinforce notice, closed event planet, system mails, then an optional final
 * callback.
 */
#include "tav/world/ArrivalChain.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/EventDataWrapper.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LocalData.h"
#include "tav/data/ReceiptJournal.h"
#include "tav/net/ReceiptRedeemer.h"
#include "tav/data/PlanetDefWrapper.h"
#include "tav/data/ReinforcedRoboWrapper.h"
#include "tav/data/ScreenArguments.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/LoginPresentDef.h"
#include "tav/data/compati/LoginPresentRewardData.h"
#include "tav/data/compati/RoboData.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/StaminaData.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/ResponseMismatchError.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/ReinforceInfoDialog.h"
#include "tav/world/LoginPresentDialog.h"
#include "tav/world/PlayerRankUpDialog.h"

#include "zokr/Zo.h"
#include "zokr/ZoStateFactory.h"

#include <algorithm>

namespace tav {

using zokr::Zo;

namespace {

// Tells a missing list from an empty one: nullopt when the reply is too short or the entry is no
// list, an empty vector when the list has no entries. The pointers inside may be null, so callers
// test each one.
LoginPresentDialog::Robos robosAt(const Value::List& reply, size_t index)
{
    if (reply.size() <= index || !reply[index].isList())
        return std::nullopt;
    std::vector<std::shared_ptr<RoboData>> robos;
    for (const Value& entry : reply[index].asList())
        robos.push_back(entry.recordAs<RoboData>());
    return robos;
}

} // namespace

// Nothing may be started here, because step() needs shared_from_this(), which works only once a
// shared_ptr owns the object. The owner is kept by reference and not copied.
ArrivalChain::ArrivalChain(const zokr::ZoState& owner, int32_t lastRank, int32_t rewardMetal, Hooks hooks)
    : owner_(owner)
    , lastRank_(lastRank)
    , rewardMetal_(rewardMetal)
    , hooks_(std::move(hooks))
{
}

void ArrivalChain::run()
{
    // The rank-up dialog needs a known earlier rank and a real rise. With lastRank 4 and a player
    // now at 5 it is shown; with 5 and 5, or with lastRank 0, the chain goes straight to the login
    // present.
    if (lastRank_ <= 0 || UserDataWrapper::wrapper.getPlayerRank() <= lastRank_) {
        checkLoginPresent();
        return;
    }
    // Presses are blocked for the 500 ms before the dialog opens, so the player can't start
    // something else on the map in between. The timer callback lifts the block once the dialog is
    // up.
    Zo::setMouseDownDisabled(true);
    Zo::scheduleCallback(RANK_UP_DELAY_MS, step([](ArrivalChain& self) {
        PlayerRankUpDialog::show(self.lastRank_, self.rewardMetal_, self.step([](ArrivalChain& again) {
            again.checkLoginPresent();
        }));
        Zo::setMouseDownDisabled(false);
    }));
}

void ArrivalChain::checkLoginPresent()
{
    HttpConnector::main().sendRequest(StrellPacketUtil::create(ServletConstants::PACKET_DAILY_PRESENT),
                                      step([](ArrivalChain& self, const Value& reply) { self.onLoginPresent(reply); }));
}

// Reads the reply by position: 0 the reward, 1 the present's definition, 2 the stamina, 3 the
// boost ticket times, 5 and 6 two lists of robos. Only the first two positions must exist; the
// others are read when the list is long enough.
void ArrivalChain::onLoginPresent(const Value& reply)
{
    if (!reply.isList() || reply.asList().size() < 2)
        throw ResponseMismatchError("the login present reply is too short");
    const auto& list = reply.asList();
    auto& model = UserDataWrapper::wrapper;
    const auto reward = list[0].recordAs<LoginPresentRewardData>();
    if (reward) {
        // The loop below reads param at the index of each item, so both sizes are handed over for
        // checking before the model is changed. An absent list counts as size 0.
        ResponseMismatchError::requireItemValues(reward->items ? reward->items->size() : 0,
                                                 reward->param ? reward->param->size() : 0, "login present");
        const auto evolved = robosAt(list, 6);
        for (const auto& robo : evolved.value_or(std::vector<std::shared_ptr<RoboData>>{}))
            if (robo)
                model.setRoboEvolution(*robo);
        // One flag per item in item order: 1 for a robo the player doesn't have yet, otherwise 0.
        // A null item still adds a 0, so the flags stay aligned: a new robo, a null and a non-robo
        // item give 1, 0, 0.
        std::vector<int32_t> flags;
        if (reward->items && reward->param) {
            for (size_t i = 0; i < reward->items->size(); ++i) {
                const auto& item = (*reward->items)[i];
                if (!item) {
                    flags.push_back(0);
                    continue;
                }
                // The question must come before addItem, so that the flag tells what the player
                // had before this item was granted.
                flags.push_back(item->kind == ItemParam::KIND_ROBO && !model.isAcquiredRobo(item->id) ? 1 : 0);
                model.addItem(*item, (*reward->param)[i]);
            }
        }
        // The method goes on after opening the dialog, so stamina, ticket times and receipts are
        // handled while it is up. Closing it continues the chain in afterLoginPresent().
        LoginPresentDialog::show(list[1].recordAs<LoginPresentDef>(), reward->index, robosAt(list, 5), evolved,
                                 std::move(flags), reward->sentMail,
                                 step([](ArrivalChain& self) { self.afterLoginPresent(); }));
    }
    if (list.size() > 2)
        if (auto stamina = list[2].recordAs<StaminaData>())
            model.setStaminaData(std::move(stamina));
    if (list.size() > 3 && list[3].isList()) {
        std::vector<int32_t> times;
        // An entry that is no number becomes 0 instead of being dropped, which keeps the later
        // times at their own index.
        for (const Value& time : list[3].asList())
            times.push_back(time.isNumber() ? int32_t(time.asNumber()) : 0);
        model.setBoostTicketTimes(std::move(times));
    }
    if (hooks_.refreshPanel)
        hooks_.refreshPanel();

    const auto local = DataStorage::getLocalData();
    // A receipt may wait in either of two places, the journal or the local data, and one for this
    // uid in either is enough to start redeeming. The inventory check follows only after the
    // result has been shown.
    if (!ReceiptJournal::of(model.getUid()).empty() || (local && local->existsReceipt(model.getUid()))) {
        ReceiptRedeemer::redeem(step([](ArrivalChain& self, int32_t code) {
            self.showReceiptResult(code);
            self.checkInventory();
        }));
        return;
    }
    // Without a reward no present dialog was opened, so nothing would call afterLoginPresent().
    // The remaining phases are started here instead, with the inventory check as the callback that
    // runs after the last system mail.
    if (!reward) {
        phaseReinforceInfoDialog(step([](ArrivalChain& self) { self.checkInventory(); }));
        return;
    }
    checkInventory();
}

void ArrivalChain::checkInventory()
{
    ReceiptRedeemer::checkInventory(step([](ArrivalChain& self) {
        if (self.hooks_.refreshPanel)
            self.hooks_.refreshPanel();
        MessageDialog::show(MessageDialog::TYPE_MESSAGE, GameSetting::getUIText("receipt.pending"), [](int) {});
    }));
}

// The panel is redrawn for every code, before the message opens. Codes other than RESULT_OK and
// RESULT_RETRY_LATER share the general error text.
void ArrivalChain::showReceiptResult(int32_t code)
{
    if (hooks_.refreshPanel)
        hooks_.refreshPanel();
    if (code == ReceiptRedeemer::RESULT_OK)
        MessageDialog::show(MessageDialog::TYPE_MESSAGE, GameSetting::getUIText("receipt.pending"), [](int) {});
    else if (code == ReceiptRedeemer::RESULT_RETRY_LATER)
        MessageDialog::show(MessageDialog::TYPE_ERROR, GameSetting::getUIText("receipt.error.21005"), [](int) {});
    else
        MessageDialog::show(MessageDialog::TYPE_ERROR, GameSetting::getUIText("receipt.error"), [](int) {});
}

// The daily mission notice comes before the reinforce phase when it is due. Its mark is cleared
// when the message closes, so a later pass doesn't show it again unless the mark is set anew.
void ArrivalChain::afterLoginPresent()
{
    if (!UserDataWrapper::wrapper.getNewDailyMission()) {
        phaseReinforceInfoDialog();
        return;
    }
    MessageDialog::show(MessageDialog::TYPE_DAILY_MISSION, "", step([](ArrivalChain& self, int) {
                            UserDataWrapper::wrapper.setNewDailyMission(std::nullopt);
                            self.phaseReinforceInfoDialog();
                        }),
                        GameSetting::getUIText("mission.daily.updated"));
}

void ArrivalChain::phaseReinforceInfoDialog(std::function<void()> callback)
{
    const auto& playerList = UserDataWrapper::wrapper.getReinforcedRoboList();
    ReinforcedRoboWrapper::Wrappers kept;
    for (auto& [id, robo] : ReinforcedRoboWrapper::getAllPlanetReinforcedRoboWrappers(
             playerList ? &*playerList : nullptr, true, true)) {
        // Only robos with a non-empty login description are kept; if none has one, the notice is
        // skipped.
        const auto desc = robo ? robo->getDescLogin() : std::nullopt;
        if (desc && !desc->empty())
            kept[id] = robo;
    }
    const auto local = DataStorage::getLocalData();
    // Both ways out of this method lead through this continuation, either at once or when the
    // notice closes. The mail phase doesn't wait for the event planet message to be closed.
    auto rest = step([callback](ArrivalChain& self) {
        self.phaseEndedEventPlanetInfoDialog();
        self.phaseDialogSystemMail(callback);
    });
    if (!local || local->seenReinforceInfo || kept.empty()) {
        rest();
        return;
    }
    ReinforceInfoDialog::show(ReinforceInfoDialog::TYPE_LOGIN, kept, ReinforcedRoboWrapper::getMainTitle(kept, true),
                              ReinforcedRoboWrapper::getMainDesc(kept, true), rest);
    // The flag is saved as soon as the notice opens, not when it is closed, so it isn't shown
    // again while the stored flag stays set.
    local->seenReinforceInfo = true;
    DataStorage::saveLocalData();
}

void ArrivalChain::phaseEndedEventPlanetInfoDialog()
{
    const auto local = DataStorage::getLocalData();
    if (!local || local->isInUniverse())
        return;
    const int32_t planetId = local->getCurrentPlanetId();
    const auto planet = PlanetDefWrapper::getPlanetData(planetId);
    // The message is due only for an event-only planet whose event is no longer enabled. In the
    // universe there is no current planet to check, so that case has already returned.
    if (!planet || !planet->isEventOnly() || EventDataWrapper::enableEventData(planetId, PLANET_EVENT_TYPE))
        return;
    const std::string name = GameSetting::getUIText("planet.name." + std::to_string(planetId));
    MessageDialog::show(MessageDialog::TYPE_MESSAGE_CHECK,
                        GameSetting::replaceFirst(GameSetting::getUIText("message.eventplanet.timeout"), "%1", name),
                        step([](ArrivalChain& self, int) {
                            if (self.hooks_.riseToUniverse)
                                self.hooks_.riseToUniverse();
                        }));
}

// Takes one mail off the queue per call, and closing its dialog calls this again with the same
// callback. With two mails queued the order is first dialog, second dialog, callback.
void ArrivalChain::phaseDialogSystemMail(std::function<void()> callback)
{
    // Without the mail dialog in this build the mails stay queued for a build that has it.
    auto mail = zokr::ZoStateFactory::isRegistered(SYSTEM_MAIL_DIALOG) ? UserDataWrapper::wrapper.popDialogSystemMail()
                                                                       : nullptr;
    if (!mail) {
        if (callback)
            callback();
        return;
    }
    ZoUtil::pushDialog(SYSTEM_MAIL_DIALOG, SystemMailDialogArguments{mail, step([callback](ArrivalChain& self) {
                                                                         self.phaseDialogSystemMail(callback);
                                                                     })});
}

} // namespace tav

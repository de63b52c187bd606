/*
 * Ties the class names of the battle screen, its dialogs and the result screens to functions that
 * build them from their arguments. registerStates() is the way in and ends by calling
 * registerResults(). Registering creates no screen: each function runs later, when the factory is
 * asked for that name. The battle screen is the one entry that checks its arguments and can
 * decline.
 */
#include "tav/battle/BattleRegistry.h"

#include "tav/battle/BattleGameState.h"
#include "tav/battle/GuideDialog.h"
#include "tav/battle/RetryConfirmDialog.h"
#include "tav/data/arguments/BattleArguments.h"

#include "zokr/ZoLogger.h"
#include "tav/battle/result/AppearRaidBossState.h"
#include "tav/battle/result/FollowConfirmDialog.h"
#include "tav/battle/result/LoseDialog.h"
#include "tav/battle/result/MatchRewardDialog.h"
#include "tav/battle/result/RaidRewardDialog.h"
#include "tav/battle/result/RewardDialog.h"

#include "zokr/ZoStateFactory.h"

namespace tav {

namespace {

// The result screens, each made with what its battle mode hands over with the finish reply.
void registerResults()
{
    using zokr::ZoStateFactory;
    // The type given to the template is the one the function receives, so whoever opens the screen
    // has to pass exactly this Arguments type.
    ZoStateFactory::registerStateTaking<RewardDialog::Arguments>(
        RewardDialog::CLASS_NAME, [](const RewardDialog::Arguments& a) { return std::make_shared<RewardDialog>(a); });
    ZoStateFactory::registerStateTaking<LoseDialog::Arguments>(
        LoseDialog::CLASS_NAME, [](const LoseDialog::Arguments& a) { return std::make_shared<LoseDialog>(a); });
    ZoStateFactory::registerStateTaking<MatchRewardDialog::Arguments>(MatchRewardDialog::CLASS_NAME,
        [](const MatchRewardDialog::Arguments& a) { return std::make_shared<MatchRewardDialog>(a); });
    ZoStateFactory::registerStateTaking<RaidRewardDialog::Arguments>(RaidRewardDialog::CLASS_NAME,
        [](const RaidRewardDialog::Arguments& a) { return std::make_shared<RaidRewardDialog>(a); });
    ZoStateFactory::registerStateTaking<FollowConfirmDialog::Arguments>(FollowConfirmDialog::CLASS_NAME,
        [](const FollowConfirmDialog::Arguments& a) { return std::make_shared<FollowConfirmDialog>(a); });
    ZoStateFactory::registerStateTaking<AppearRaidBossState::Arguments>(AppearRaidBossState::CLASS_NAME,
        [](const AppearRaidBossState::Arguments& a) { return std::make_shared<AppearRaidBossState>(a); });
}

} // namespace

void BattleRegistry::registerStates()
{
    // The return type is spelled out because the two returns, nullptr and a shared pointer, would
    // not deduce to one type.
    zokr::ZoStateFactory::registerStateTaking<BattleArguments>(
        BattleGameState::CLASS_NAME, [](const BattleArguments& args) -> std::shared_ptr<BattleGameState> {
            // Both are needed: the result is processed with the zone, and the deck is dealt from
            // the deck data. If either is missing, a log line is written and null is returned in
            // place of a screen.
            if (!args.zonedef || !args.deckData) {
                zokr::ZoLogger::writeDebugLog("BattleGameState: opened without a zone and a dealt deck; no battle");
                return nullptr;
            }
            return std::make_shared<BattleGameState>(args);
        });
    zokr::ZoStateFactory::registerStateTaking<GuideDialog::Arguments>(
        GuideDialog::CLASS_NAME, [](const GuideDialog::Arguments& a) { return std::make_shared<GuideDialog>(a); });
    // These arguments carry the cost and the choice callback that offerRetry() puts together.
    zokr::ZoStateFactory::registerStateTaking<RetryConfirmDialog::Arguments>(RetryConfirmDialog::CLASS_NAME,
        [](const RetryConfirmDialog::Arguments& a) { return std::make_shared<RetryConfirmDialog>(a); });
    registerResults();
}

} // namespace tav

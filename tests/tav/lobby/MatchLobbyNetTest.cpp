// The match lobby's start and shop against the stand-in, opened from the world map: the start
// states in their order (leader, then stamina, then the robo box), the revenge question only with a
// rival, a running streak and the box unticked, the reward tables opened from their buttons with
// the back key inert, and battle items sold at exactly their price in coins and never for
// premium currency.
#include "support/WorldRig.h"

#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/arguments/BattleArguments.h"
#include "tav/data/arguments/LessMoneyArguments.h"
#include "tav/data/compati/BattleItemShopDef.h"
#include "tav/data/compati/DeckData.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/StaminaData.h"
#include "tav/data/compati/UserData.h"
#include "tav/lobby/ChainVictoryRewardDialog.h"
#include "tav/lobby/ChainVictoryRewardGroup.h"
#include "tav/lobby/ChainVictoryRewardItem.h"
#include "tav/lobby/LobbyRegistry.h"
#include "tav/lobby/MatchBattleState.h"
#include "tav/ui/BattleItemPurchaseContainer.h"
#include "tav/ui/CheckBox.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/MoneyButton.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/StartZoneButton.h"
#include "tav/world/WorldGameState.h"

#include "zokr/Zo.h"

#include "platform/app/AppEvent.h"

#include <gtest/gtest.h>

using nlohmann::json;
using strelltest::WorldRig;
using tav::MatchBattleState;
using tav::ServletConstants;
using zokr::Zo;

namespace {

struct Lobby {
    explicit Lobby(json player, json extra = json::object())
        : rig(scenarioOf(std::move(player), std::move(extra)))
    {
        rig.useSampleGame();
        rig.loginPlayer();
        rig.prepareWorld();
        tav::LobbyRegistry::registerStates();
        auto world = rig.showWorld();
        rig.walkDialogs();
        rig.hold(*world->featureButton(tav::WorldGameState::MATCH));
        // The cast gives null for any other state, so screen is set only while a MatchBattleState
        // is last on the stack. It must also be the current state before the wait ends.
        rig.frameUntil([&] {
            screen = Zo::states().empty() ? nullptr : std::dynamic_pointer_cast<MatchBattleState>(Zo::states().back());
            return screen && Zo::state() == screen;
        }, 20000);
        // The match's reinforced robos are announced once per visit from the world map.
        notices = rig.walkDialogs();
        rig.frameUntil([&] { return screen && Zo::states().back() == screen; });
        rig.runFor(300);
    }
    static json scenarioOf(json player, json extra)
    {
        json base{{"mainZoneClearFlags", {1, 1, 1, 1, 1}},
                  {"money", 500},
                  {"stamina", {{"currentValue", 30}, {"maxChargeableValue", 30}, {"nextChargeTimeRest", -1}}}};
        // update replaces whole top-level keys and does not merge inside them: a test that passes
        // "stamina" must give all three of its values. In the same way, a "player" in extra would
        // replace this base entirely.
        base.update(player);
        json s{{"version", WorldRig::INSTALLED_VERSION}, {"player", base}};
        s.update(extra);
        return s;
    }
    // What the start led to: a message's text, a seat's name, or "enter [deck, revenge]".
    std::string started()
    {
        // Both counts are taken before the press, so only what this press causes is reported.
        // Without them a second call on the same lobby would see an earlier shortage dialog or
        // entry again.
        const size_t enters = rig.packets(ServletConstants::PACKET_GHOSTBATTLE_ENTER).size();
        const size_t shortages = rig.openings(MatchBattleState::LESS_MONEY_DIALOG);
        rig.hold(*screen->startButton());
        // Any of the three outcomes ends the wait; if none comes, the wait runs out and the result
        // is "nothing".
        rig.frameUntil([&] {
            return rig.openMessage() || rig.openings(MatchBattleState::LESS_MONEY_DIALOG) > shortages
                || rig.packets(ServletConstants::PACKET_GHOSTBATTLE_ENTER).size() > enters;
        });
        rig.runFor(300);
        if (const auto message = rig.openMessage()) {
            const std::string text = message->message();
            // A question is answered with 1, which cancels it, and a plain message with 0. The
            // text is copied first, since the answer closes the dialog.
            rig.answerMessage(message->kind() == tav::MessageDialog::TYPE_MESSAGE_CONFIRM ? 1 : 0);
            return text;
        }
        if (rig.openings(MatchBattleState::LESS_MONEY_DIALOG) > shortages) {
            // The dialog is answered so that the next press finds the lobby on top again.
            rig.answerSeat<tav::LessMoneyArguments>(MatchBattleState::LESS_MONEY_DIALOG, shortages + 1);
            return "LessMoneyDialog";
        }
        const auto sent = rig.packets(ServletConstants::PACKET_GHOSTBATTLE_ENTER);
        // dump() writes the array without spaces, so deck 0 with revenge reads "enter [0,1]".
        return sent.size() > enters ? "enter " + sent.back()["ints"].dump() : "nothing";
    }
    WorldRig rig;
    std::shared_ptr<MatchBattleState> screen;
    std::vector<std::string> notices;
};

} // namespace

TEST(MatchLobbyNet, TheStartChecksTheLeaderThenTheStaminaThenTheRoboBox)
{
    Lobby lobby(json::object());
    ASSERT_TRUE(lobby.screen) << lobby.rig.topName();
    auto& user = tav::UserDataWrapper::wrapper;
    auto deck = user.getDeck(MatchBattleState::DECK_TYPE);
    ASSERT_TRUE(deck && deck->robos && !deck->robos->empty());
    // Slot 0 of the deck is the leader. The loop overwrites both this and maxRobos, so the
    // original values are kept for the later cases.
    const int32_t leader = (*deck->robos)[0];
    const int32_t maxRobos = tav::UserDataWrapper::data->maxRobos;
    struct Case {
        bool leader;
        int16_t stamina;
        bool boxFull;
        std::string led;
    };
    // The first case has all three obstacles at once, and each later one removes the obstacle just
    // reported. The answers therefore prove the order of the checks, not just that each check
    // exists.
    const std::vector<Case> cases{
        {false, 0, true, tav::GameSetting::getUIText("zone.start.error.1")},
        {true, 0, true, "LessMoneyDialog"},
        {true, 30, true, tav::GameSetting::getUIText("zone.start.error.3")},
    };
    for (const auto& c : cases) {
        (*deck->robos)[0] = c.leader ? leader : 0;
        user.getStaminaData()->currentValue = c.stamina;
        // A limit of 0 makes the box count as full whatever the player holds.
        tav::UserDataWrapper::data->maxRobos = c.boxFull ? 0 : maxRobos;
        const std::string led = lobby.started();
        EXPECT_EQ(led, c.led);
    }
    EXPECT_TRUE(lobby.rig.packets(ServletConstants::PACKET_GHOSTBATTLE_ENTER).empty()) << "no entry was sent";
}

TEST(MatchLobbyNet, OnlyARivalWithARunningStreakAndTheBoxUntickedAsksBeforeTheEntry)
{
    for (const int streak : {3, 0}) {
        // Each streak gets its own lobby, because the streak and the rival come from the scenario
        // read at login.
        Lobby lobby(json{{"leagueSeriesVictories", streak}}, json{{"rival", 7019}});
        ASSERT_TRUE(lobby.screen) << lobby.rig.topName();
        ASSERT_TRUE(lobby.screen->isRevengeMode());
        if (streak > 0) {
            EXPECT_EQ(lobby.started(), tav::GameSetting::getUIText("battle.match.confirm.revenge")) << "cancelled: nothing sent";
            lobby.rig.hold(*lobby.screen->revengeBox());
            EXPECT_EQ(lobby.screen->startButton()->startType, tav::StartZoneButton::TYPE_REVENGE);
        }
        // With a streak of 3 the box is ticked by now, so the entry goes out without a question
        // and with revenge 1. With a streak of 0 the box is still unticked and nothing is asked:
        // revenge 0.
        EXPECT_EQ(lobby.started(), streak > 0 ? "enter [0,1]" : "enter [0,0]") << "streak " << streak;
    }
}

TEST(MatchLobbyNet, BattleItemsSellAtExactlyTheirPriceInCoinsAndNeverForPremiumCurrency)
{
    Lobby lobby(json{{"money", 500}, {"freeMetal", 100}});
    ASSERT_TRUE(lobby.screen) << lobby.rig.topName();
    auto& user = tav::UserDataWrapper::wrapper;
    const auto& panel = *lobby.screen->itemPanel();
    const int32_t held = user.getBattleItemNum(1);
    // Item 3 priced in premium currency (the sample game sells every item for coins): its tap does
    // nothing.
    tav::GameSetting::getBattleItemShopDef(3)->type = tav::BattleItemShopDef::TYPE_REALMONEY;
    lobby.rig.hold(*panel.rowOf(3).buy);
    // There is no event to wait for when nothing should happen, so time is given for a stray
    // packet to show up.
    lobby.rig.runFor(400);
    EXPECT_TRUE(lobby.rig.packets(ServletConstants::PACKET_BUY_BATTLEITEM).empty());
    // 500 coins buy the missile of 500.
    lobby.rig.hold(*panel.rowOf(1).buy);
    // The balance reaching 0 is the sign that the purchase was answered; the packet and the item
    // count are checked only after that.
    ASSERT_TRUE(lobby.rig.frameUntil([&] { return user.getMoney() == 0; }));
    // Index 0 is the first purchase ever sent, so this also shows that the tap on item 3 sent
    // none. The packet names the item and carries no price.
    EXPECT_EQ(lobby.rig.packets(ServletConstants::PACKET_BUY_BATTLEITEM).at(0)["ints"], (std::vector<int32_t>{1}));
    EXPECT_EQ(user.getBattleItemNum(1), held + 1);
    // With 0 coins the next one leads to the shortage dialog and sends nothing.
    lobby.rig.hold(*panel.rowOf(1).buy);
    const auto shortage = lobby.rig.answerSeat<tav::LessMoneyArguments>(MatchBattleState::LESS_MONEY_DIALOG);
    EXPECT_EQ(shortage.type, tav::LessMoneyArguments::TYPE_MONEY);
    EXPECT_EQ(lobby.rig.packets(ServletConstants::PACKET_BUY_BATTLEITEM).size(), 1u);
}

TEST(MatchLobbyNet, TheRewardTablesListTheLeaguesRewardsWithTheirMarksAndOnlyTheirCloseButtonClosesThem)
{
    Lobby lobby(json{{"maxLeagueSeriesVictories", 5}, {"maxLeaguePoint", 120}});
    ASSERT_TRUE(lobby.screen) << lobby.rig.topName();
    struct Case {
        std::shared_ptr<tav::PictureButton> button;
        std::vector<std::string> thresholds;
        std::vector<bool> acquired;
    };
    ASSERT_TRUE(lobby.screen->pointRewardButton()) << "the league has point rewards";
    // A best streak of 5 marks 3 and 5 but not 10, so reaching a threshold exactly is enough. A
    // best of 120 points marks 100 and not 500.
    const std::vector<Case> cases{{lobby.screen->winsRewardButton(), {"3", "5", "10"}, {true, true, false}},
                                  {lobby.screen->pointRewardButton(), {"100", "500"}, {true, false}}};
    for (const auto& c : cases) {
        lobby.rig.hold(*c.button);
        auto table = lobby.rig.waitForTop<tav::ChainVictoryRewardDialog>();
        ASSERT_TRUE(table) << lobby.rig.topName();
        std::vector<std::string> thresholds;
        std::vector<bool> acquired;
        for (const auto& row : table->list()->items()) {
            thresholds.push_back(row->thresholdText());
            acquired.push_back(row->acquired());
            EXPECT_FALSE(row->nameText().empty());
        }
        EXPECT_EQ(thresholds, c.thresholds);
        EXPECT_EQ(acquired, c.acquired);
        // Down and up are sent with a frame between them so that the screen sees a full press,
        // then 600 ms pass in which a closing table would disappear.
        Zo::handleEvent(plat::AppEvent::key(plat::AppEventType::KeyDown, plat::AppEvent::KEY_BACK));
        lobby.rig.frame();
        Zo::handleEvent(plat::AppEvent::key(plat::AppEventType::KeyUp, plat::AppEvent::KEY_BACK));
        lobby.rig.runFor(600);
        EXPECT_EQ(Zo::states().back(), table) << "the back key leaves the table open";
        lobby.rig.hold(*table->closeButton());
        // The second table's button can only be pressed once the lobby is back on top, so a
        // failure here ends the test.
        ASSERT_TRUE(lobby.rig.frameUntil([&] { return Zo::states().back() == lobby.screen; }));
    }
}

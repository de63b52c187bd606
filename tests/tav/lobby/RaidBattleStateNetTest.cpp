// The raid lobby against the stand-in, reached from the world map as a returning player reaches it:
// the own raid and a rescue request listed, the own raid shown, the start check and the entry into
// the battle, the cool-down face with its paid skip and the skip's checks in order, a null entry and an error text each answered
// by a message and a reloaded lobby, and the list counting down under an open dialog.
#include "support/WorldRig.h"

#include "tav/common/TimeZoneUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/data/RaidBattleInfoWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/arguments/BattleArguments.h"
#include "tav/data/arguments/LessMoneyArguments.h"
#include "tav/data/compati/DeckData.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/StaminaData.h"
#include "tav/data/compati/UserData.h"
#include "tav/lobby/LobbyRegistry.h"
#include "tav/lobby/RaidBattleState.h"
#include "tav/lobby/RaidTimeCrunchDialog.h"
#include "tav/lobby/RaidUserDialog.h"
#include "tav/net/HttpConnector.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/StartZoneButton.h"
#include "tav/world/WorldGameState.h"

#include "platform/app/AppEvent.h"
#include "zokr/Zo.h"

#include <gtest/gtest.h>

using nlohmann::json;
using strelltest::WorldRig;
using tav::RaidBattleState;
using tav::ServletConstants;
using tav::UserDataWrapper;

namespace {

// A null or empty raid selects the default own raid, so a test can pass {} and change only the
// extras. The default rescue request runs out after 20 seconds, which the expiry test relies on.
json scenario(json raid = json::object(), json extra = json::object())
{
    json s{{"version", WorldRig::INSTALLED_VERSION},
           {"player", {{"mainZoneClearFlags", {1, 1, 1, 1, 1}}, {"playerRank", 12}}},
           {"raid", raid.empty() ? json{{"group", 1}, {"level", 5}, {"hp", 3000}} : raid},
           {"rescueRaids", json::array({{{"masterName", "Rin"}, {"group", 1}, {"level", 3}, {"rescueMs", 20000}}})}};
    // A key in extra replaces the whole value, it is not merged: passing rescueRaids drops the
    // default request from Rin.
    for (const auto& [key, value] : extra.items())
        s[key] = value;
    return s;
}

// Brings a logged-in player from the world map into the raid lobby and keeps the opened screen for
// the test. A test that expects a reload compares against this screen through waitLobby().
struct Lobby {
    explicit Lobby(const json& s = scenario())
        : rig(s)
    {
        // The raids count down on the rig's clock, as the player's time does.
        tav::TimeZoneUtil::setClock(std::shared_ptr<const plat::Clock>(std::shared_ptr<void>(), &rig.clock));
        rig.useSampleGame();
        rig.loginPlayer();
        rig.prepareWorld();
        // The lobby states are registered before the raid button is tapped, because that tap is
        // what opens one of them.
        tav::LobbyRegistry::registerStates();
        auto world = rig.showWorld();
        // The tap comes only once the world is the current state and no reply is outstanding.
        rig.frameUntil([&] { return zokr::Zo::state() == world && !tav::HttpConnector::main().isResponseWaiting(); });
        rig.runFor(500);
        rig.tap(*world->featureButton(tav::WorldGameState::RAID));
        // Throws because gtest's fatal assertions cannot be used in a constructor. Past this point
        // screen is never null.
        if (!(screen = waitLobby()))
            throw std::runtime_error("the raid lobby did not open: " + rig.topName());
    }
    // Waits for a raid lobby with no loading dialog over it. Given other, it accepts only a
    // different object, so a lobby that merely stayed open does not count as reloaded. The result
    // is null when the frames run out first.
    std::shared_ptr<RaidBattleState> waitLobby(std::shared_ptr<RaidBattleState> other = nullptr)
    {
        std::shared_ptr<RaidBattleState> found;
        rig.frameUntil([&] {
            // The cast gives null while any other state is current, so found always describes the
            // latest frame.
            found = std::dynamic_pointer_cast<RaidBattleState>(zokr::Zo::state());
            return found && found != other && rig.loadingDialogs() == 0;
        });
        // Some more time for a lobby that was found, before a test taps on it.
        if (found && found != other)
            rig.runFor(300);
        return found != other ? found : nullptr;
    }
    void tapButton(const tav::ButtonBase& button)
    {
        rig.tap(button);
        rig.runFor(200);
    }
    // Key down and key up each get a step of their own, so the press is handled as two events in
    // successive steps.
    void backKey()
    {
        zokr::Zo::handleEvent(plat::AppEvent::key(plat::AppEventType::KeyDown, plat::AppEvent::KEY_BACK));
        rig.step();
        zokr::Zo::handleEvent(plat::AppEvent::key(plat::AppEventType::KeyUp, plat::AppEvent::KEY_BACK));
        rig.step();
    }
    // The keys in list order, the own raid before the rescue requests. Tests compare the whole
    // vector, so an extra, missing or misplaced raid fails as well.
    std::vector<int32_t> keys() const
    {
        std::vector<int32_t> out;
        for (const auto& raid : *screen->raids())
            out.push_back(raid->uniqueKey());
        return out;
    }

    // Owns the clock that TimeZoneUtil is given above through a pointer without ownership. Being
    // declared before screen, the rig is built first and destroyed last, so the screen is released
    // while its rig still exists.
    WorldRig rig;
    std::shared_ptr<RaidBattleState> screen;
};

} // namespace

// Walks the plain path: the own raid is preselected, a rescue request is selected and left again,
// and the start button then sends the own raid's entry and hands over to the battle.
TEST(RaidBattleStateNet, TheLobbyFromTheWorldMapShowsTheOwnRaidAndEntersItsBattle)
{
    Lobby lobby;
    auto& screen = *lobby.screen;
    EXPECT_EQ(lobby.keys(), (std::vector<int32_t>{1, 101})) << "the own raid and the rescue request";
    ASSERT_TRUE(screen.activeInfo());
    EXPECT_EQ(screen.activeInfo()->uniqueKey(), 1) << "the own raid is selected first";
    ASSERT_EQ(screen.bossTexts().size(), 3u);
    EXPECT_NE(screen.bossTexts()[0].find(tav::GameSetting::getRoboDef(220)->name), std::string::npos) << screen.bossTexts()[0];
    // Each of the three parts has the scenario's 3000 HP, which makes 9,000 in all.
    EXPECT_NE(screen.bossTexts()[1].find("9,000/9,000"), std::string::npos) << "the boss and its two arms: " << screen.bossTexts()[1];
    EXPECT_TRUE(RaidBattleState::shown(screen.rescuerButton()));
    EXPECT_TRUE(RaidBattleState::shown(screen.defeatPrizeButton()));
    EXPECT_FALSE(RaidBattleState::shown(screen.rescuePrizeButton()));
    ASSERT_TRUE(screen.startShown());
    EXPECT_FALSE(screen.startSkips());
    EXPECT_EQ(screen.startButton()->shownText(), "10") << "the start face with the stamina cost";

    // The rescue request shows its prizes in place of the owner's buttons.
    lobby.rig.tap(*screen.raidList()->rescueList()->items()[0]->canvas());
    lobby.rig.runFor(100);
    ASSERT_TRUE(screen.activeInfo());
    EXPECT_EQ(screen.activeInfo()->uniqueKey(), 101);
    EXPECT_FALSE(RaidBattleState::shown(screen.rescuerButton()));
    EXPECT_TRUE(RaidBattleState::shown(screen.rescueDefeatPrizeButton()));
    EXPECT_TRUE(RaidBattleState::shown(screen.rescuePrizeButton()));
    // With both prize buttons shown, this one stands one pitch below the other. Shown alone it
    // moves up, as the last test checks.
    EXPECT_EQ(screen.rescuePrizeButton()->y, screen.rescueDefeatPrizeButton()->y + RaidBattleState::PRIZE_PITCH);
    // Back to the own raid, since start enters the selected raid and the packet below must carry
    // key 1.
    lobby.rig.tap(*screen.raidList()->masterItem()->canvas());
    lobby.rig.runFor(100);

    // Read before the tap, because entering lowers this same value by the cost of 10.
    const int32_t staminaBefore = UserDataWrapper::wrapper.getStaminaData()->currentValue;
    lobby.tapButton(*screen.startButton());
    const auto battle = lobby.rig.answerSeat<tav::BattleArguments>(RaidBattleState::BATTLE_STATE);
    const auto enters = lobby.rig.packets(ServletConstants::PACKET_RAIDBATTLE_ENTER);
    ASSERT_EQ(enters.size(), 1u);
    // The entry sends the raid's key and the index of the current deck of type 2, in this order.
    EXPECT_EQ(enters[0]["ints"], json::array({1, UserDataWrapper::wrapper.getCurrentDeckIndex(2)}));
    ASSERT_TRUE(battle.raidInfoWrapper);
    EXPECT_EQ(battle.raidInfoWrapper->uniqueKey(), 1);
    EXPECT_TRUE(battle.deckData);
    EXPECT_EQ(UserDataWrapper::wrapper.getStaminaData()->currentValue, staminaBefore - 10);
}

TEST(RaidBattleStateNet, ABossOthersHaveFoughtShowsTheHpTheyTookOffIt)
{
    // The players who fought the raid already took their scores off the boss: its HP is what they
    // left, out of a full HP that holds their damage, never a full gauge beside their damage.
    Lobby lobby(scenario({{"group", 1}, {"level", 5}, {"hp", 3000}, {"scores", json::array({json::array({3101, 4000}), json::array({3102, 200})})}}));
    ASSERT_EQ(lobby.screen->bossTexts().size(), 3u);
    // The HP left is 3 x 3000 = 9,000. The two scores of 4000 and 200 are added to it for the full
    // HP: 9,000 + 4,200 = 13,200.
    EXPECT_NE(lobby.screen->bossTexts()[1].find("9,000/13,200"), std::string::npos) << lobby.screen->bossTexts()[1];
}

// The lobby must go on updating its raids while a dialog is the current state, and the selection
// must survive when another raid drops out of the list.
TEST(RaidBattleStateNet, TheListCountsDownUnderADialogAndARequestExpiresWhileTheLobbyIsOpen)
{
    Lobby lobby;
    auto& screen = *lobby.screen;
    lobby.tapButton(*screen.rescuerButton());
    // The button's dialog may take some frames to become the current state, so the cast below
    // waits for this.
    ASSERT_TRUE(lobby.rig.frameUntil([&] { return std::dynamic_pointer_cast<tav::RaidUserDialog>(zokr::Zo::state()) != nullptr; }));
    const auto dialog = std::dynamic_pointer_cast<tav::RaidUserDialog>(zokr::Zo::state());
    EXPECT_TRUE(dialog->listGroup()->rows().empty()) << "nobody has fought the raid yet";
    // One second more than the request's 20 seconds, so it is over no matter how much of it the
    // way here used up.
    lobby.rig.runFor(21000);
    EXPECT_EQ(lobby.keys(), (std::vector<int32_t>{1})) << "the request ran out under the dialog";
    EXPECT_EQ(screen.activeInfo()->uniqueKey(), 1);
    lobby.tapButton(*dialog->closeButton());
    // Compares addresses: closing the dialog returns to the very same lobby, not to a reloaded
    // one.
    EXPECT_EQ(zokr::Zo::state().get(), &screen);
}

// Follows the paid skip from the price request through each refusal to the one accepted run, which
// enters the battle without another tap on start.
TEST(RaidBattleStateNet, TheCoolDownFaceSkipsThePaidRestAndEntersAtOnce)
{
    // 90 seconds of cool-down are one and a half minutes. Started minutes are charged in full,
    // hence 2 x 20 = 40 coins.
    Lobby lobby(scenario({{"group", 1}, {"level", 5}, {"hp", 3000}, {"nextBattleMs", 90000}}));
    auto& screen = *lobby.screen;
    ASSERT_TRUE(screen.startShown());
    EXPECT_TRUE(screen.startSkips()) << "the own raid cools down";
    EXPECT_EQ(screen.startButton()->startType, tav::StartZoneButton::TYPE_REMATCH);
    lobby.tapButton(*screen.startButton());
    // Waiting for the loading dialog to go as well ensures that the crunch dialog is on top and
    // can be tapped.
    ASSERT_TRUE(lobby.rig.frameUntil(
        [&] { return std::dynamic_pointer_cast<tav::RaidTimeCrunchDialog>(zokr::Zo::state()) != nullptr && lobby.rig.loadingDialogs() == 0; }));
    auto crunch = std::dynamic_pointer_cast<tav::RaidTimeCrunchDialog>(zokr::Zo::state());
    const auto quotes = lobby.rig.packets(ServletConstants::PACKET_RAIDBATTLE_REQUEST_TIMECRUNCH);
    // Opening the dialog asks for the price exactly once, with the raid's key.
    ASSERT_EQ(quotes.size(), 1u);
    EXPECT_EQ(quotes[0]["ints"], json::array({1}));
    EXPECT_EQ(crunch->useMoney(), 40) << "two started minutes at 20 coins";
    EXPECT_EQ(crunch->useStamina(), 10);
    lobby.rig.runFor(500);
    lobby.backKey();
    EXPECT_EQ(zokr::Zo::state(), crunch) << "the back key is not bound";

    // Run looks at the stamina, the coins, the raid deck's leader and the robo box in that order
    // and stays open on the first that fails; nothing is sent meanwhile.
    auto& user = UserDataWrapper::wrapper;
    const auto deck = user.getDeck(tav::RaidTimeCrunchDialog::DECK_TYPE);
    ASSERT_TRUE(deck && deck->robos && !deck->robos->empty());
    // The leader stands in slot 0. It is kept here, like the box size, so that setPlayer can put
    // back what an earlier case took away.
    const int32_t leader = (*deck->robos)[0];
    const int32_t maxRobos = UserDataWrapper::data->maxRobos;
    // Sets all four conditions on every call, so no case depends on the one before it. A leader of
    // 0 means an empty slot, and room for 0 robos makes any box count as full.
    const auto setPlayer = [&](int16_t stamina, int32_t money, bool withLeader, bool boxFull) {
        user.getStaminaData()->currentValue = stamina;
        UserDataWrapper::data->money = money;
        (*deck->robos)[0] = withLeader ? leader : 0;
        UserDataWrapper::data->maxRobos = boxFull ? 0 : maxRobos;
    };
    struct Case {
        int16_t stamina;
        int32_t money;
        bool leader;
        bool boxFull;
        std::string led;
    };
    // The first case fails all four checks and must report the stamina. Each later case mends just
    // the one reported before, 9 to 10 stamina, then 39 to 40 coins, then the leader, so the next
    // check in line has to answer while those after it still fail. That proves the order, not only
    // the single checks.
    const Case cases[] = {
        {9, 39, false, true, "less 1 less.stamina.desc.raid"},
        {10, 39, false, true, "less 0 less.money.desc.raid"},
        {10, 40, false, true, tav::GameSetting::getUIText("zone.start.error.1")},
        {10, 40, true, true, tav::GameSetting::getUIText("zone.start.error.3")},
    };
    for (const Case& c : cases) {
        setPlayer(c.stamina, c.money, c.leader, c.boxFull);
        // Counted before the tap, because openings from earlier cases stay in the count. Only a
        // rise shows that this tap opened the shortage dialog, and shortages + 1 then picks that
        // newest opening.
        const size_t shortages = lobby.rig.openings(tav::RaidTimeCrunchDialog::LESS_MONEY_DIALOG);
        lobby.tapButton(*crunch->runButton());
        // Stays in place when the tap opens neither a shortage dialog nor a message, so the
        // comparison fails with a readable text.
        std::string led = "nothing";
        if (lobby.rig.openings(tav::RaidTimeCrunchDialog::LESS_MONEY_DIALOG) > shortages) {
            const auto less = lobby.rig.answerSeat<tav::LessMoneyArguments>(tav::RaidTimeCrunchDialog::LESS_MONEY_DIALOG, shortages + 1);
            led = "less " + std::to_string(less.type) + " " + less.messageKey;
        } else if (const auto message = lobby.rig.openMessage()) {
            led = message->message();
            // The message is closed so that the crunch dialog is the current state again for the
            // check below and for the next case.
            lobby.rig.answerMessage(0);
        }
        EXPECT_EQ(led, c.led) << c.stamina << " " << c.money;
        lobby.rig.runFor(300);
        EXPECT_EQ(zokr::Zo::state(), crunch) << "the dialog stays open: " << lobby.rig.topName();
    }
    // Four refused runs must not have sent the paid request even once.
    EXPECT_TRUE(lobby.rig.packets(ServletConstants::PACKET_RAIDBATTLE_EXECUTE_TIMECRUNCH).empty());

    // Stamina exactly the cost and coins exactly the price pass.
    setPlayer(10, 40, true, false);
    // The same button as in the refused cases; now the skip is paid and the battle is entered in
    // one go.
    lobby.tapButton(*crunch->runButton());
    const auto battle = lobby.rig.answerSeat<tav::BattleArguments>(RaidBattleState::BATTLE_STATE);
    EXPECT_EQ(lobby.rig.packets(ServletConstants::PACKET_RAIDBATTLE_EXECUTE_TIMECRUNCH).size(), 1u);
    // 40 coins less the price of 40.
    EXPECT_EQ(UserDataWrapper::wrapper.getMoney(), 0) << "the execute reply's coins";
    // The cool-down is gone for the user's data too, not only for the dialog.
    EXPECT_EQ(UserDataWrapper::wrapper.getRaidNextBattleRestTime(), 0);
    ASSERT_TRUE(battle.raidInfoWrapper);
    EXPECT_EQ(battle.raidInfoWrapper->uniqueKey(), 1);
}

// Both replies arrive in answer to the entry packet, and neither may lead into the battle. The
// player gets a message first and a newly loaded lobby once it is answered.
TEST(RaidBattleStateNet, ANullEntryAndAnErrorTextEachGiveTheirMessageAndAReloadedLobby)
{
    struct Case {
        const char* name;
        json reply;
        std::string key;
    };
    // A null reply has a message key of its own, while a text reply forms the end of the key:
    // "interval" gives raid.error.message.interval.
    const Case cases[] = {{"null", nullptr, "raid.error.message.notFoundEnemy"}, {"text", "interval", "raid.error.message.interval"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The empty first argument keeps the default raid; the extra entry fixes the reply to the
        // entry packet alone.
        Lobby lobby(scenario({}, {{"packets", json::array({{{"packet", ServletConstants::PACKET_RAIDBATTLE_ENTER}, {"reply", c.reply}}})}}));
        lobby.tapButton(*lobby.screen->startButton());
        ASSERT_TRUE(lobby.rig.waitForMessage());
        EXPECT_EQ(lobby.rig.openMessage()->message(), tav::GameSetting::getUIText(c.key));
        // Opening the lobby has already asked for the list, so only the growth by one after the
        // answer shows the reload.
        const size_t lists = lobby.rig.packets(ServletConstants::PACKET_RAIDBATTLE_ALIVE_LIST).size();
        lobby.rig.answerMessage(0);
        // lobby.screen still holds the old lobby, so a new one cannot reuse its address and be
        // taken for it.
        EXPECT_TRUE(lobby.waitLobby(lobby.screen)) << "a new lobby from a new raid list";
        EXPECT_EQ(lobby.rig.packets(ServletConstants::PACKET_RAIDBATTLE_ALIVE_LIST).size(), lists + 1);
        EXPECT_FALSE(lobby.rig.onSeat(RaidBattleState::BATTLE_STATE));
    }
}

// Selects the own raid and two rescue requests in turn, and checks all four buttons each time, so
// a button left over from the raid selected before is noticed too.
TEST(RaidBattleStateNet, ThePrizeButtonsAreThoseOfTheTablesTheSelectedRaidHas)
{
    // An explicit empty list differs from leaving the key out: the default own raid of the first
    // test has no such key and does show its defeat prizes.
    const json noPrizes = json::array();
    Lobby lobby(scenario({{"group", 1}, {"level", 5}, {"prizes", noPrizes}},
                         {{"rescueRaids", json::array({{{"masterName", "Rin"}, {"level", 3}, {"prizes", {"randomRewards"}}},
                                                       {{"masterName", "Kai"}, {"level", 4}, {"prizes", {"rescueDefeatRewards"}}}})}}));
    auto& screen = *lobby.screen;
    // rescue picks the raid to tap, as an index into the rescue list. The four flags say which
    // buttons must then be visible.
    struct Case {
        int rescue; // -1 the own raid
        bool defeat;
        bool rescuer;
        bool rescueDefeat;
        bool random;
    };
    // An own raid without prize tables keeps only the rescuers; random prizes alone take the top place.
    const Case cases[] = {{-1, false, true, false, false}, {0, false, false, false, true}, {1, false, false, true, false}};
    // The own raid has no tables and shows the rescuers only. Request 0 has random rewards alone,
    // request 1 rescue defeat rewards alone, so each shows exactly one button.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rescue);
        const auto& list = *screen.raidList();
        lobby.rig.tap(c.rescue < 0 ? *list.masterItem()->canvas() : *list.rescueList()->items()[size_t(c.rescue)]->canvas());
        lobby.rig.runFor(100);
        ASSERT_TRUE(screen.activeInfo());
        EXPECT_EQ(RaidBattleState::shown(screen.defeatPrizeButton()), c.defeat);
        EXPECT_EQ(RaidBattleState::shown(screen.rescuerButton()), c.rescuer);
        EXPECT_EQ(RaidBattleState::shown(screen.rescueDefeatPrizeButton()), c.rescueDefeat);
        EXPECT_EQ(RaidBattleState::shown(screen.rescuePrizeButton()), c.random);
        if (c.random)
            EXPECT_EQ(screen.rescuePrizeButton()->y, screen.rescueDefeatPrizeButton()->y);
    }
}

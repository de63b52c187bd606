// The battle screen's hand-over from the intro demo to the battle against the stand-in server: the
// timeline from the screen change to the dealt hand, and the stamina the battle costs, paid once.
#include "support/BattleScreenRig.h"
#include "support/NetHarness.h"

#include "tav/battle/RoboCardSprite.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/ButtonBase.h"
#include "tav/ui/CommonUIDesc.h"

#include "zokr/Zo.h"
#include "zokr/ZoStateFactory.h"

#include <gtest/gtest.h>

#include <algorithm>

using nlohmann::json;
using strelltest::BattleScreenRig;
using tav::BattleGameState;
using tav::RoboCardSprite;
using tav::ServletConstants;

namespace {

// Ties one network harness to one screen rig for the length of a test. Declaration order matters:
// net is built before rig, and on the way out the destructor body runs first, then rig goes, then
// net.
struct BattleNet {
    strelltest::NetHarness net;
    BattleScreenRig rig;

    explicit BattleNet(const json& scenario)
        : net(scenario)
    {
        // The connection of the stand-in, in place of the one the game's services brought.
        tav::HttpConnector::resetForTests();
        tav::HttpConnector::install({net.shell, net.dialog, net.game, net.http});
        tav::DataStorage::setUiid(std::string(36, 'b'));
        net.login();
    }
    // The kit's fonts hold textures of the rig's engine: they go while it still stands, before
    // the harness resets the process.
    ~BattleNet() { tav::CommonUIDesc::resetForTests(); }
    size_t packets(int32_t type)
    {
        const auto main = net.standin().requests("main");
        return size_t(std::count_if(main.begin(), main.end(),
                                    [&](const json& r) { return r.contains("packet") && r["packet"]["type"] == type; }));
    }
    // The player's stamina as the server keeps it.
    int32_t serverStamina()
    {
        // Stays empty until the callback runs, so has_value() tells "no answer yet" from any
        // answer. A wait that runs out gives -1. The request is itself a packet, but of another
        // type than the stamina packets being counted.
        std::optional<tav::Value> reply;
        tav::HttpConnector::main().sendRequest(tav::StrellPacketUtil::create(ServletConstants::PACKET_INIT_AT_LOGIN),
                                               [&](const tav::Value& value) { reply = value; });
        if (!net.waitFor([&] { return reply.has_value(); }))
            return -1;
        // The reply is a list whose first element is the user's record.
        return reply->asList().at(0).recordAs<tav::UserData>()->stamina->currentValue;
    }
    // The game time at which the demo trace shows the event, or -1.
    int64_t when(const std::string& event) const
    {
        // Trace lines read event@time. rfind from position 0 is a prefix test, and the "@" keeps
        // one event name from matching a longer one. "setup@1200" gives 1200, and the first
        // matching line wins.
        for (const std::string& line : *rig.demoTrace)
            if (line.rfind(event + "@", 0) == 0)
                return std::stoll(line.substr(event.size() + 1));
        return -1;
    }
};

json scenario(int32_t stamina)
{
    // Zone 2, campaign 0 is also the battle both tests play, and the stamina starts below its
    // maximum of 30.
    return {{"player", {{"stamina", {{"currentValue", stamina}, {"maxChargeableValue", 30}, {"nextChargeTimeRest", -1}}}}},
            {"battle", {{"zone", 2}, {"campaign", 0}}}};
}

} // namespace

TEST(BattleGameStateNet, TheIntroHandsOverToTheDealtHandAndTheStaminaIsPaidOnce)
{
    BattleNet battle(scenario(20));
    auto screen = BattleScreenRig::make(BattleScreenRig::campaign(2, 0, BattleScreenRig::deck({10, 20, 30, 40, 50, 60, 70})));
    tav::ZoUtil::switchState(screen);
    // The loop ends when the screen is the lowest state, with the intro already above it. The
    // limit of 400 frames turns a load that never ends into a failed assertion instead of a hang.
    for (int i = 0; i < 400 && zokr::Zo::states().front() != screen; ++i)
        battle.rig.frame();
    ASSERT_EQ(zokr::Zo::states().front(), screen);
    ASSERT_EQ(zokr::Zo::state(), battle.rig.demos.at(0)) << "the intro lies above the screen";
    // The screen change takes no fixed number of frames, so the later times are measured from this
    // stamp.
    const int64_t built = battle.when("setup");
    EXPECT_EQ(battle.when("create"), built);
    EXPECT_TRUE(screen->getActiveCards().empty());
    EXPECT_FALSE(screen->pauseButton()->mouseAccessible());

    // 500 ms until the demo starts, 4000 ms of play, 500 ms more until the deal, and 48 ms to
    // spare for steps that don't fall exactly on those times.
    battle.rig.runFor(4000 + 500 + 500 + 48);
    EXPECT_NEAR(double(battle.when("start") - built), 500, 16) << "the demo starts 500 ms after the build";
    EXPECT_NEAR(double(battle.when("played") - battle.when("start")), 4000, 16);
    EXPECT_EQ(battle.when("finish"), battle.when("played")) << "the shutters open at once";
    // when() gives -1 for an event that never came, so this only asks that the demo was closed at
    // all.
    ASSERT_GE(battle.when("closed"), 0);
    EXPECT_EQ(zokr::Zo::state(), screen) << "the intro is popped";
    ASSERT_EQ(screen->getActiveCards().size(), 5u) << "drawCardMax cards are dealt";
    EXPECT_EQ(screen->getInactiveCards().size(), 4u) << "2 x 5 - 1 card objects in all";
    EXPECT_TRUE(screen->pauseButton()->mouseAccessible());
    EXPECT_EQ(screen->getElapsedTime(), 0u) << "a running battle has no end time yet";
    // Seven robos in the deck less the five dealt.
    EXPECT_EQ(screen->getDeck().getNumRestRobos(), 2);
    for (const auto& card : screen->getActiveCards())
        EXPECT_EQ(card->state, RoboCardSprite::STATE_NONE) << "the hand enters 700 ms after the deal";

    battle.rig.runFor(700);
    for (const auto& card : screen->getActiveCards())
        EXPECT_EQ(card->state, RoboCardSprite::STATE_ENTERING);
    battle.rig.runFor(700);
    for (size_t slot = 0; slot < screen->getActiveCards().size(); ++slot) {
        const auto& card = screen->getActiveCards()[slot];
        EXPECT_EQ(card->state, RoboCardSprite::STATE_SELECTABLE) << slot;
        EXPECT_NEAR(card->x, RoboCardSprite::posX() + double(slot) * RoboCardSprite::posXUnit(), 1) << slot;
    }
    EXPECT_EQ(screen->getActiveCards()[0]->costRate, 50) << "the leader's draws cost half";
    EXPECT_EQ(screen->getActiveCards()[1]->costRate, 100);

    // Waiting for the first packet can't show that it is the only one. The further game time and
    // the settling give a second one the chance to arrive before the count is taken again.
    ASSERT_TRUE(battle.net.waitFor([&] { return battle.packets(ServletConstants::PACKET_USE_STAMINA) == 1; }));
    battle.rig.runFor(2000);
    battle.net.settle(200);
    EXPECT_EQ(battle.packets(ServletConstants::PACKET_USE_STAMINA), 1u);
    const auto* zone = tav::GameSetting::def->zoneTable.find(2);
    // The price comes from the game's own zone table, so the test follows the sample data. Paying
    // twice would subtract it twice.
    EXPECT_EQ(battle.serverStamina(), 20 - (*zone)->campaign(0)->staminaConsumption);
    EXPECT_FALSE(battle.net.dialog->showing());
}

TEST(BattleGameStateNet, WithoutAnIntroDemoTheBattleStartsAfterTheSameWait)
{
    BattleNet battle(scenario(20));
    // Must come before the screen is made, because the screen asks for its demos while it is
    // constructed.
    zokr::ZoStateFactory::registerState(BattleGameState::INTRO_PANEL, [] { return nullptr; });
    auto screen = BattleScreenRig::make(BattleScreenRig::campaign(2, 0, BattleScreenRig::deck({10, 20})));
    ASSERT_TRUE(battle.rig.load(*screen));
    battle.rig.show(screen);
    // 480 ms lies just short of the 500 ms wait, and the next 48 ms carry the time past it to 528.
    battle.rig.runFor(480);
    EXPECT_TRUE(screen->getActiveCards().empty());
    battle.rig.runFor(48);
    // A deck smaller than the hand of five is dealt completely.
    EXPECT_EQ(screen->getActiveCards().size(), 2u);
    ASSERT_TRUE(battle.net.waitFor([&] { return battle.packets(ServletConstants::PACKET_USE_STAMINA) == 1; }));
}

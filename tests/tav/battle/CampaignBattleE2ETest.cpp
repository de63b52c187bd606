// Campaign battles played end to end against the stand-in: the zone entered, the intro, cards
// placed through the pointer on the engine's manual clock, the field's rules fighting it out with a
// seeded battle, the finish packet with the reply's rewards and the result screen tapped through;
// a defeat with its retry declined and accepted, a time-up, a give-up through the pause dialog,
// replies the client refuses, and the battle's supporter offered for following, then greeted.
#include "support/BattleScreenRig.h"
#include "support/NetHarness.h"

#include "tav/battle/BattleArranger.h"
#include "tav/battle/RetryConfirmDialog.h"
#include "tav/battle/RoboCardSprite.h"
#include "tav/battle/SingleBattleArranger.h"
#include "tav/battle/SuspendDialog.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/battle/result/AppearRaidBossState.h"
#include "tav/battle/result/FollowConfirmDialog.h"
#include "tav/battle/result/LoseDialog.h"
#include "tav/battle/result/ResultFormats.h"
#include "tav/battle/result/RewardDialog.h"
#include "tav/ApplicationSettings.h"
#include "tav/common/RsrcManager.h"
#include "tav/common/ZoUtil.h"
#include "tav/ports/GameRsrcData.h"
#include "tav/ports/MessageDialogRsrcShell.h"
#include "tav/ports/CommonUICardArt.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LocalData.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/BattleDeckData.h"
#include "tav/data/compati/CampaignEscapeEnemyParam.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/UserProfileData.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/talk/OutroPanel.h"
#include "tav/ui/ButtonBase.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/TextButton.h"
#include "tav/data/arguments/OutroDemoArguments.h"
#include "tav/data/arguments/RaidBattleArguments.h"
#include "tav/data/arguments/TalkEventArguments.h"
#include "tav/data/arguments/WorldArguments.h"

#include "zokr/text/ZoText.h"

#include "zokr/Zo.h"
#include "zokr/ZoStateFactory.h"

#include "platform/app/AppEvent.h"
#include "platform/app/scripted/ScriptedTextInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <map>

using nlohmann::json;
using strelltest::BattleScreenRig;
using tav::BattleGameState;
using tav::RoboCardSprite;
using tav::SectionSprite;
using tav::ServletConstants;
using zokr::Zo;

namespace {

struct CampaignE2E {
    strelltest::NetHarness net;
    BattleScreenRig rig;
    std::shared_ptr<BattleGameState> screen;
    // The screens the battle led to: "WorldGameState", "TalkEventState", ...
    std::shared_ptr<std::vector<std::string>> seats = std::make_shared<std::vector<std::string>>();
    std::map<std::string, std::any> arguments;

    explicit CampaignE2E(const json& scenario)
        : net(scenario)
    {
        try {
            connect();
        } catch (...) {
            // The kit's fonts go while the engine still stands.
            tav::CommonUIDesc::resetForTests();
            throw;
        }
    }
    void connect()
    {
        net.loginPlayer();
        // The result screens are the real ones (the battle registry's); the screens after them stand
        // in their seats.
        for (const char* seat : {tav::SingleBattleArranger::WORLD_STATE, tav::SingleBattleArranger::TALK_STATE,
                                 tav::SingleBattleArranger::RAID_STATE, BattleGameState::LESS_MONEY_DIALOG,
                                 BattleGameState::METAL_SHOP_DIALOG})
            zokr::ZoStateFactory::registerState(
                seat, zokr::ZoStateFactory::ArgumentMaker([this, seat](const std::any& argument) -> std::shared_ptr<zokr::ZoState> {
                    seats->push_back(seat);
                    arguments[seat] = argument;
                    return std::make_shared<strelltest::ProbeState>(seat, std::make_shared<std::vector<std::string>>());
                }));
    }
    ~CampaignE2E() { tav::CommonUIDesc::resetForTests(); }

    std::vector<std::vector<int32_t>> packets(int32_t type)
    {
        std::vector<std::vector<int32_t>> found;
        for (const json& r : net.standin().requests("main"))
            if (r.contains("packet") && r["packet"]["type"] == type)
                found.push_back(r["packet"].value("ints", std::vector<int32_t>{}));
        return found;
    }

    // The zone entered as the world map enters it; the battle's arguments from the reply.
    tav::BattleArguments enter(int32_t zoneId, int32_t campaign)
    {
        std::optional<tav::Value> reply;
        tav::HttpConnector::main().sendRequest(
            tav::StrellPacketUtil::createWithInt(ServletConstants::PACKET_ENTER_ZONE, std::vector<int32_t>{zoneId, campaign, 0, 0}),
            [&](const tav::Value& value) { reply = value; });
        if (!net.waitFor([&] { return reply.has_value(); }) || !reply->isList())
            throw std::runtime_error("no zone entry");
        tav::BattleArguments args = BattleScreenRig::campaign(zoneId, campaign, reply->asList().at(0).recordAs<tav::BattleDeckData>());
        args.supporter = reply->asList().at(1).recordAs<tav::UserProfileData>();
        args.escapeEnemys.emplace();
        for (const auto& escape : reply->asList().at(2).asList())
            args.escapeEnemys->push_back(escape.recordAs<tav::CampaignEscapeEnemyParam>());
        return args;
    }

    // Frames of 16 ms with the connection pumped after each.
    void run(uint32_t ms, uint32_t step = 16)
    {
        for (uint32_t passed = 0; passed < ms; passed += step) {
            rig.frame(step);
            net.pump();
        }
    }
    bool runUntil(const std::function<bool()>& condition, uint32_t limitMs, uint32_t step = 16)
    {
        for (uint32_t passed = 0; passed < limitMs; passed += step) {
            if (condition())
                return true;
            rig.frame(step);
            net.pump();
        }
        return condition();
    }
    // Until the stand-in has that many packets of the type and their replies are in.
    bool waitPackets(int32_t type, size_t count)
    {
        // The game runs on while the packet is still to be sent, a frame at a time.
        for (int i = 0; i < 1000 && packets(type).size() < count; ++i) {
            run(16);
            net.settle(2);
        }
        if (!net.waitFor([&] { return packets(type).size() >= count; }, 3000))
            return false;
        net.settle(100);
        run(32);
        return true;
    }

    // Enters the zone, builds the battle and plays the intro up to the hand resting in its slots.
    void start(int32_t zoneId, int32_t campaign, const std::function<void(tav::BattleArguments&)>& adjust = {})
    {
        tav::BattleArguments args = enter(zoneId, campaign);
        if (adjust)
            adjust(args);
        screen = BattleScreenRig::make(args);
        tav::ZoUtil::switchState(screen);
        if (!runUntil([&] { return Zo::states().front() == screen; }, 8000))
            throw std::runtime_error("the battle did not open");
        if (!runUntil([&] {
                return !screen->getActiveCards().empty()
                    && std::all_of(screen->getActiveCards().begin(), screen->getActiveCards().end(),
                                   [](const auto& card) { return card->isCardSelectable(); });
            }, 12000))
            throw std::runtime_error("the hand did not come to rest");
    }

    void pointer(plat::AppEventType type, double x, double y)
    {
        Zo::handleEvent(plat::AppEvent::pointer(type, float(x), float(y)));
        run(16);
    }
    // A finger's tap: held for a few frames, then lifted, with a frame after it.
    void tap(double x, double y)
    {
        pointer(plat::AppEventType::PointerDown, x, y);
        run(32);
        pointer(plat::AppEventType::PointerUp, x, y);
        run(32);
    }
    static double centreX(const SectionSprite& cell) { return cell.x + cell.width / 2; }
    static double centreY(const SectionSprite& cell) { return cell.y + cell.height / 2; }
    SectionSprite& cell(int32_t index) { return *screen->getSectionByIndex(true, index); }
    const std::shared_ptr<RoboCardSprite>& card(size_t slot) { return screen->getActiveCards().at(slot); }
    // The card dragged from its slot onto the cell, the pointer moving in steps.
    void drag(RoboCardSprite& from, const SectionSprite& to)
    {
        const double x0 = from.x + from.width / 2;
        const double y0 = from.y + from.height / 2;
        pointer(plat::AppEventType::PointerDown, x0, y0);
        for (int i = 1; i <= 8; ++i)
            pointer(plat::AppEventType::PointerMove, x0 + (centreX(to) - x0) * i / 8, y0 + (centreY(to) - y0) * i / 8);
        pointer(plat::AppEventType::PointerUp, centreX(to), centreY(to));
        run(32);
    }
    void tapButton(const tav::ButtonBase& button)
    {
        tap(button.globalX() + button.width / 2, button.globalY() + button.height / 2);
        run(200);
    }
    // Places the cheapest resting card the energy covers on the first free cell; false when none.
    bool placeAnother()
    {
        for (const auto& c : screen->getActiveCards()) {
            if (!c->isCardSelectable() || c->getCost() > screen->getEnergy())
                continue;
            for (int32_t i = 0; i < 9; ++i) {
                SectionSprite& free = cell(i);
                if (!free.isRoboSizePlaceable(uint32_t(std::max(0, c->getRoboSize()))))
                    continue;
                tap(c->x + c->width / 2, c->y + c->height / 2);
                tap(centreX(free), centreY(free));
                tap(centreX(free), centreY(free));
                return true;
            }
        }
        return false;
    }
    void killPlayerRobos()
    {
        tav::SectionGroup& own = screen->getSectionGroup(true);
        for (size_t i = 0; i < own.getSize(); ++i)
            if (tav::RoboSprite* robo = own.member(i).getRobo())
                robo->setHp(0);
    }
    // The retry dialog once it is up and has slid in; none when it does not come.
    std::shared_ptr<tav::RetryConfirmDialog> retryOffer()
    {
        std::shared_ptr<tav::RetryConfirmDialog> retry;
        if (!runUntil([&] {
                retry = std::dynamic_pointer_cast<tav::RetryConfirmDialog>(Zo::states().back());
                return retry != nullptr;
            }, 5000))
            return nullptr;
        run(400);
        return retry;
    }
    // A defeat by an emptied player grid after the first card, up to the retry offer's request.
    bool loseAfterFirstCard()
    {
        const size_t offers = packets(ServletConstants::PACKET_CHECK_RETRY).size();
        drag(*card(0), cell(1));
        run(500);
        killPlayerRobos();
        if (!runUntil([&] { return screen->isBattleFinished(); }, 5000))
            return false;
        run(4300);
        return waitPackets(ServletConstants::PACKET_CHECK_RETRY, offers + 1);
    }
    bool onSeat(const std::string& name) const { return std::find(seats->begin(), seats->end(), name) != seats->end(); }

    // The result screen of the type on top once it has played up to its closing prompt; none when
    // it does not get there.
    template <class Screen> std::shared_ptr<Screen> resultAtPrompt(uint32_t limitMs = 30000)
    {
        std::shared_ptr<Screen> result;
        runUntil([&] {
            result = std::dynamic_pointer_cast<Screen>(Zo::state());
            return result && result->chain().tapEnabled();
        }, limitMs);
        return result && result->chain().tapEnabled() ? result : nullptr;
    }
    // A tap anywhere on the screen, as the prompt asks.
    void tapScreen() { tap(568, 400); }
    // The state on top once it is of that class and, for a dialog, past its input lock.
    template <class Dialog> std::shared_ptr<Dialog> topOnceOpen(uint32_t lockMs = 0)
    {
        std::shared_ptr<Dialog> found;
        if (!runUntil([&] { return (found = std::dynamic_pointer_cast<Dialog>(Zo::state())) != nullptr; }, 10000))
            return nullptr;
        run(lockMs + 100);
        return found;
    }
    // A victory after the first card: every enemy falls as it enters, up to the finish.
    bool winAfterFirstCard()
    {
        drag(*card(0), cell(1));
        const bool won = runUntil([&] {
            tav::SectionGroup& enemies = screen->getSectionGroup(false);
            for (size_t i = 0; i < enemies.getSize(); ++i)
                if (enemies.member(i).isRoboAlive())
                    enemies.member(i).getRobo()->setHp(0);
            return screen->isBattleFinished();
        }, 60000);
        return won && screen->getGameResult() == 1 && waitPackets(ServletConstants::PACKET_FINISH_ZONE, 1);
    }
    // A defeat with the retry declined, up to its finish.
    bool loseAndDecline()
    {
        if (!loseAfterFirstCard())
            return false;
        const auto retry = retryOffer();
        if (!retry)
            return false;
        const size_t finishes = packets(ServletConstants::PACKET_FINISH_ZONE).size();
        tapButton(*retry->cancelButton());
        return waitPackets(ServletConstants::PACKET_FINISH_ZONE, finishes + 1);
    }
};

// A reward item of coins, and the server's value of it.
json coins(int32_t amount)
{
    return {{"ItemParam", {{"kind", tav::ItemParam::KIND_MONEY}, {"id", amount}}}};
}

json scenario(json player = json::object())
{
    json base = {{"stamina", {{"currentValue", 30}, {"maxChargeableValue", 30}, {"nextChargeTimeRest", -1}}},
                 {"battleItems", {0, 3, 1, 5}},
                 {"chargeMetal", 2}};
    base.update(player);
    return {{"player", base}};
}

} // namespace

TEST(CampaignBattleE2E, AWinPlacedByDragAndTapEndsInTheFinishWithTheClearTimeAndTheRewardsOfTheReply)
{
    // The finish is answered late, so that the connection sends it again meanwhile.
    json world = scenario();
    world["faults"] = json::array({{{"servlet", "main"}, {"packet", ServletConstants::PACKET_FINISH_ZONE}, {"action", "delay"}, {"ms", 1500}, {"times", 1}}});
    CampaignE2E e2e(world);
    // The stage keeps a count-up clock here, so that the clear time has something to show.
    tav::GameSetting::def->zoneTable.find(1)->get()->campaign(0)->countTime = true;
    // Without its lesson, which holds the cards and the enemies while it teaches.
    BattleScreenRig::leaveLessonOut(1);
    e2e.start(1, 0);
    auto& screen = *e2e.screen;
    const int32_t moneyBefore = tav::UserDataWrapper::wrapper.getMoney();
    ASSERT_EQ(e2e.packets(ServletConstants::PACKET_USE_STAMINA).size(), 1u);

    // A drag: the first card onto the middle cell of the front row.
    const int32_t energy = screen.getEnergy();
    auto first = e2e.card(0);
    const int32_t firstCost = first->getCost();
    ASSERT_LE(firstCost, energy);
    e2e.drag(*first, e2e.cell(1));
    EXPECT_TRUE(e2e.cell(1).isRoboAvailable()) << "the dragged card stands on the cell it was dropped on";
    EXPECT_EQ(screen.getEnergy(), energy - firstCost);
    EXPECT_GE(screen.getStartTime(), 0) << "the first placement starts the battle";
    EXPECT_TRUE(screen.battleItemsEnabled());
    EXPECT_GT(screen.getNextCardTime(), 0) << "the card that left arms the draw";

    // A tap: a card, then the cell twice (choose, place).
    e2e.run(2000);
    auto second = e2e.card(0);
    e2e.tap(second->x + second->width / 2, second->y + second->height / 2);
    EXPECT_EQ(screen.getSelectedCard(), second);
    e2e.tap(e2e.centreX(e2e.cell(0)), e2e.centreY(e2e.cell(0)));
    EXPECT_FALSE(e2e.cell(0).isRoboAvailable()) << "the first tap only chooses the cell";
    EXPECT_NE(screen.selectMarks() & BattleGameState::markBit(e2e.cell(0)), 0u);
    e2e.tap(e2e.centreX(e2e.cell(0)), e2e.centreY(e2e.cell(0)));
    EXPECT_TRUE(e2e.cell(0).isRoboAvailable()) << "the second tap places it";

    // The rules fight it out; the player's side holds (the tutorial's switch) so that the seeded
    // battle ends in the win this test is about.
    screen.setRoboImmortal(true, true, false);
    bool finalBanner = false;
    int32_t clockAtLastKill = -1;
    ASSERT_TRUE(e2e.runUntil([&] {
        if (screen.finalWaveBanner())
            finalBanner = true;
        if (screen.isInFinalWave() && clockAtLastKill < 0 && screen.getSectionGroup(false).calculateTotalHp() == 0)
            clockAtLastKill = screen.getCountTime();
        if (!screen.isBattleFinished() && e2e.screen->getEnergy() >= 3)
            e2e.placeAnother();
        return screen.getGameResult() == 1 && screen.isBattleFinished();
    }, 240000)) << "no victory: wave " << screen.getWave() << " enemies " << screen.getSectionGroup(false).getRoboNum()
                 << " hp " << screen.getSectionGroup(false).calculateTotalHp() << " own " << screen.getSectionGroup(true).getRoboNum()
                 << " result " << screen.getGameResult() << " finished " << screen.isBattleFinished() << " next " << screen.getArranger().getNextWaveTime();
    EXPECT_TRUE(finalBanner) << "the second of two waves shows the final-wave banner";
    EXPECT_EQ(screen.getWave(), 2);
    ASSERT_TRUE(e2e.waitPackets(ServletConstants::PACKET_FINISH_ZONE, 1));
    e2e.net.advance(tav::HttpConnector::RETRY_TIME + 200);
    ASSERT_TRUE(e2e.waitPackets(ServletConstants::PACKET_FINISH_ZONE, 2)) << "the same finish sent again";
    e2e.net.settle(2000);
    const auto finish = e2e.packets(ServletConstants::PACKET_FINISH_ZONE).at(0);
    EXPECT_EQ(e2e.packets(ServletConstants::PACKET_FINISH_ZONE).at(1), finish);
    ASSERT_EQ(finish.size(), 3u);
    EXPECT_EQ(finish[0], 1);
    EXPECT_EQ(finish[1], 0) << "no item was used";
    EXPECT_GT(finish[2], 0);
    EXPECT_EQ(finish[2], clockAtLastKill) << "the clock stood still from the last kill";

    // The outro plays, then the rewards of the reply are applied and the stage-clear screen opens;
    // a tap before its closing prompt does nothing.
    const int32_t rankPointsBefore = tav::UserDataWrapper::wrapper.getRankPoint();
    ASSERT_TRUE(e2e.runUntil([&] { return std::dynamic_pointer_cast<tav::RewardDialog>(Zo::state()) != nullptr; }, 20000))
        << "no stage-clear screen" << [] { std::string names; for (const auto& st : Zo::states()) names += std::string(typeid(*st).name()) + " "; return names; }() << " dialogs " << e2e.rig.resourceDialogs.size() << (e2e.rig.resourceDialogs.empty() ? std::string() : e2e.rig.resourceDialogs.front());
    e2e.run(300);
    e2e.tapScreen();
    const auto won = e2e.resultAtPrompt<tav::RewardDialog>();
    ASSERT_TRUE(won) << "the stage-clear screen did not reach its prompt";
    EXPECT_FALSE(e2e.onSeat(tav::SingleBattleArranger::TALK_STATE)) << "the early tap was ignored";
    EXPECT_EQ(won->chain().reached(), (std::vector<std::string>{"title", "reward", "money", "rankPoint", "deckExp",
                                                                 "items", "evolution", "follow", "finish"}));
    // What the screen shows: the clear rank of the time, the time as minutes, seconds and
    // hundredths, the reply's coins and rank points.
    ASSERT_TRUE(won->clearRank()) << "a clear within the stage's rank times";
    EXPECT_EQ(won->clearRank()->id, 0) << "within the first rank's 60 s";
    ASSERT_TRUE(won->shown("clearTime"));
    EXPECT_EQ(*won->shown("clearTime"), tav::ResultFormats::clearTime(finish[2]));
    EXPECT_EQ(won->shown("clearTime")->size(), std::string("00:00.00").size());
    // The stage's 150 coins at the reward rate of the first rank (100 + its bonus of 50, in %).
    EXPECT_EQ(won->shown("money"), "225");
    EXPECT_EQ(won->shown("rankPoint"), "10");
    // The mode applied the reply's coins before the screen, with the 500 coins of the stage's first
    // clear among the reply's items; the rank points wait for its tap.
    constexpr int32_t FIRST_CLEAR_COINS = 500;
    EXPECT_EQ(tav::UserDataWrapper::wrapper.getMoney(), moneyBefore + 225 + FIRST_CLEAR_COINS)
        << "the stage's reward money and first-clear prize, from the reply, once";
    EXPECT_TRUE(tav::UserDataWrapper::wrapper.isClearedCampaign(1, 0));
    EXPECT_EQ(tav::UserDataWrapper::wrapper.getRankPoint(), rankPointsBefore);

    // The tap ends the screen: the rank points counted, the stage's closing talk and after it the
    // world map with the rank held before.
    const int32_t rankBefore = tav::UserDataWrapper::wrapper.getPlayerRank();
    e2e.tapScreen();
    ASSERT_TRUE(e2e.runUntil([&] { return e2e.onSeat(tav::SingleBattleArranger::TALK_STATE); }, 3000));
    EXPECT_EQ(tav::UserDataWrapper::wrapper.getRankPoint(), rankPointsBefore + 10);
    EXPECT_EQ(tav::UserDataWrapper::wrapper.getMoney(), moneyBefore + 225 + FIRST_CLEAR_COINS);
    const auto talk = std::any_cast<tav::TalkEventArguments>(e2e.arguments[tav::SingleBattleArranger::TALK_STATE]);
    EXPECT_EQ(talk.talkId, 2);
    ASSERT_TRUE(talk.then);
    talk.then();
    ASSERT_TRUE(e2e.runUntil([&] { return e2e.onSeat(tav::SingleBattleArranger::WORLD_STATE); }, 3000));
    const auto map = std::any_cast<tav::WorldArguments>(e2e.arguments[tav::SingleBattleArranger::WORLD_STATE]);
    EXPECT_EQ(map.lastRank, rankBefore);
    EXPECT_FALSE(e2e.net.dialog->showing());
    EXPECT_EQ(e2e.packets(ServletConstants::PACKET_USE_STAMINA).size(), 1u);
}

TEST(CampaignBattleE2E, ARaidBossAfterAWinLeadsToTheRaidLobbyWithTheRankBeforeAndTheRankUpMetal)
{
    // The server's finish names a raid boss, with rank points enough for a rank-up and its metal.
    json world = scenario();
    const json reward = {{"RewardData",
                          {{"exp", 0}, {"money", 0}, {"rankPoint", 100000}, {"rankupRewardMetal", 30}, {"clearRankId", -1},
                           {"raidBossId", 10}, {"raidBossLevel", 5}}}};
    world["packets"] = json::array({{{"packet", ServletConstants::PACKET_FINISH_ZONE},
                                     {"reply", json::array({reward, json::array(), json::array()})}}});
    CampaignE2E e2e(world);
    BattleScreenRig::leaveLessonOut(1);
    // Without the stage's closing talk, which would come before the boss.
    tav::GameSetting::def->zoneTable.find(1)->get()->campaign(0)->afterTalkId = 0;
    e2e.start(1, 0);
    const int32_t rankBefore = tav::UserDataWrapper::wrapper.getPlayerRank();
    ASSERT_TRUE(e2e.winAfterFirstCard());

    // The outro, the stage-clear screen and over it the boss's encounter, which hands on by itself.
    ASSERT_TRUE(e2e.runUntil([&] { return std::dynamic_pointer_cast<tav::AppearRaidBossState>(Zo::state()) != nullptr; },
                             60000));
    const auto challenge = e2e.topOnceOpen<tav::MessageDialog>(300);
    ASSERT_TRUE(challenge) << "the challenge after the encounter";
    EXPECT_EQ(challenge->message(), tav::GameSetting::getUIText("raid.confirm.message.challenge"));
    EXPECT_GT(tav::UserDataWrapper::wrapper.getPlayerRank(), rankBefore) << "the stage ranked the player up";
    e2e.tapButton(*challenge->okButton());
    ASSERT_TRUE(e2e.runUntil([&] { return e2e.onSeat(tav::SingleBattleArranger::RAID_STATE); }, 5000));
    const auto lobby = std::any_cast<tav::RaidBattleArguments>(e2e.arguments[tav::SingleBattleArranger::RAID_STATE]);
    EXPECT_EQ(lobby.lastRank, rankBefore) << "so that the lobby announces the rank-up";
    EXPECT_EQ(lobby.rewardMetal, 30);
    EXPECT_FALSE(e2e.onSeat(tav::SingleBattleArranger::WORLD_STATE));
}

TEST(CampaignBattleE2E, ADefeatOffersARetryThatDeclinedEndsInTheLoseScreen)
{
    CampaignE2E e2e(scenario());
    e2e.start(1, 0);
    auto& screen = *e2e.screen;
    e2e.drag(*e2e.card(0), e2e.cell(1));
    ASSERT_TRUE(e2e.cell(1).isRoboAvailable());
    e2e.run(1000);
    e2e.killPlayerRobos();
    ASSERT_TRUE(e2e.runUntil([&] { return screen.isBattleFinished(); }, 5000));
    EXPECT_EQ(screen.getGameResult(), 0);
    e2e.run(3900);
    EXPECT_TRUE(e2e.packets(ServletConstants::PACKET_CHECK_RETRY).empty()) << "the offer waits 4,100 ms";
    e2e.run(300);
    ASSERT_TRUE(e2e.waitPackets(ServletConstants::PACKET_CHECK_RETRY, 1));
    const auto retry = e2e.retryOffer();
    ASSERT_TRUE(retry);
    EXPECT_EQ(retry->retryLineText(), tav::GameSetting::getUIText("confirm.use.metal")) << "no free retries";
    e2e.tapButton(*retry->cancelButton());
    ASSERT_TRUE(e2e.waitPackets(ServletConstants::PACKET_FINISH_ZONE, 1));
    const auto finish = e2e.packets(ServletConstants::PACKET_FINISH_ZONE).at(0);
    EXPECT_EQ(finish, (std::vector<int32_t>{0, 0, 0}));
    // The defeat screen: the caption and a hint, the deck's experience of the reply, and its prompt;
    // its tap leads back to the world map.
    const int32_t moneyBefore = tav::UserDataWrapper::wrapper.getMoney();
    const auto lost = e2e.resultAtPrompt<tav::LoseDialog>();
    ASSERT_TRUE(lost) << "the defeat screen did not reach its prompt";
    EXPECT_EQ(lost->chain().reached(), (std::vector<std::string>{"caption", "hint", "deckExp", "follow", "finish"}));
    EXPECT_GE(lost->hint(), 1);
    EXPECT_LE(lost->hint(), tav::GameSetting::getHintNum());
    ASSERT_TRUE(lost->hintPanel());
    EXPECT_TRUE(lost->hintPanel()->visible);
    EXPECT_NEAR(lost->caption()->x, 0, 1) << "the caption slid in to the left edge";
    EXPECT_TRUE(e2e.packets(ServletConstants::PACKET_RETRY_ZONE).empty());
    e2e.tapScreen();
    ASSERT_TRUE(e2e.runUntil([&] { return e2e.onSeat(tav::SingleBattleArranger::WORLD_STATE); }, 3000));
    EXPECT_FALSE(e2e.arguments[tav::SingleBattleArranger::WORLD_STATE].has_value()) << "no rank to compare after a defeat";
    EXPECT_EQ(tav::UserDataWrapper::wrapper.getMoney(), moneyBefore) << "a defeat earns no coins";
    EXPECT_FALSE(tav::UserDataWrapper::wrapper.isClearedCampaign(1, 0));
}

TEST(CampaignBattleE2E, ARetryAcceptedDealsANewHandBehindTheShuttersWithoutASecondStaminaUse)
{
    CampaignE2E e2e(scenario());
    e2e.start(1, 0);
    auto& screen = *e2e.screen;
    e2e.drag(*e2e.card(0), e2e.cell(1));
    ASSERT_TRUE(e2e.cell(1).isRoboAvailable());
    e2e.run(500);
    // A time stop used in the failed attempt travels with the retry and leaves the holdings.
    screen.useBattleItem(BattleGameState::ITEM_TIMESTOP);
    EXPECT_EQ(screen.getArranger().getUseBattleItem(), 0x1000);
    const int32_t metal = tav::UserDataWrapper::wrapper.getMetal();
    e2e.killPlayerRobos();
    ASSERT_TRUE(e2e.runUntil([&] { return screen.isBattleFinished(); }, 5000));
    e2e.run(4300);
    ASSERT_TRUE(e2e.waitPackets(ServletConstants::PACKET_CHECK_RETRY, 1));
    const auto retry = e2e.retryOffer();
    ASSERT_TRUE(retry);
    e2e.tapButton(*retry->okButton());
    ASSERT_TRUE(e2e.net.waitFor([&] { return e2e.packets(ServletConstants::PACKET_RETRY_ZONE).size() == 1; }));
    EXPECT_EQ(e2e.packets(ServletConstants::PACKET_RETRY_ZONE).at(0), (std::vector<int32_t>{0x1000}));
    ASSERT_TRUE(e2e.runUntil([&] { return screen.isRetryLocked(); }, 3000)) << "the retry reply locks the input";
    EXPECT_EQ(tav::UserDataWrapper::wrapper.getMetal(), metal - 1) << "the charge of the reply";
    EXPECT_EQ(tav::UserDataWrapper::wrapper.getBattleItemNum(3), 4);
    EXPECT_EQ(Zo::state(), e2e.screen) << "the retry dialog has closed";

    // Behind the shutters the field is cleared; until they open a tap on the hand does nothing.
    ASSERT_TRUE(e2e.runUntil([&] { return screen.getActiveCards().empty(); }, 3000)) << "the old hand is gone";
    EXPECT_EQ(screen.getSectionGroup(false).getRoboNum(), 0);
    e2e.tap(RoboCardSprite::posX() + 64, RoboCardSprite::baseY() + 74);
    EXPECT_FALSE(screen.getSelectedCard());
    EXPECT_TRUE(screen.isRetryLocked());
    ASSERT_TRUE(e2e.runUntil([&] { return !screen.isRetryLocked(); }, 5000)) << "the shutters open";
    EXPECT_FALSE(screen.isBattleFinished());
    EXPECT_EQ(screen.getStartTime(), -1);
    EXPECT_EQ(screen.getArranger().getUseBattleItem(), 0);
    ASSERT_TRUE(e2e.runUntil([&] {
        return !screen.getActiveCards().empty() && screen.getActiveCards().front()->isCardSelectable();
    }, 5000)) << "a new hand is dealt";
    e2e.drag(*e2e.card(0), e2e.cell(2));
    EXPECT_TRUE(e2e.cell(2).isRoboAvailable()) << "the new attempt takes cards again";
    e2e.net.settle(200);
    EXPECT_EQ(e2e.packets(ServletConstants::PACKET_USE_STAMINA).size(), 1u);
}

TEST(CampaignBattleE2E, ATimeUpEndsInADefeatWithoutARetryOffer)
{
    CampaignE2E e2e(scenario({{"mainZoneClearFlags", json::array({1})}}));
    // A time attack of 5 s.
    tav::GameSetting::def->zoneTable.find(2)->get()->campaign(1)->timelimit = 5;
    e2e.start(2, 1);
    auto& screen = *e2e.screen;
    EXPECT_EQ(screen.clockLabels()[0]->text() + screen.clockLabels()[1]->text() + screen.clockLabels()[2]->text(),
              "00:05.00");
    e2e.drag(*e2e.card(0), e2e.cell(1));
    ASSERT_GE(screen.getStartTime(), 0);
    ASSERT_TRUE(e2e.runUntil([&] { return screen.isBattleFinished(); }, 12000));
    EXPECT_EQ(screen.clockLabels()[0]->text() + screen.clockLabels()[1]->text() + screen.clockLabels()[2]->text(),
              "00:00.00");
    const int32_t clock = screen.getCountTime();
    EXPECT_GE(clock, 4500);
    EXPECT_LE(clock, 4520);
    ASSERT_TRUE(e2e.waitPackets(ServletConstants::PACKET_FINISH_ZONE, 1));
    EXPECT_EQ(e2e.packets(ServletConstants::PACKET_FINISH_ZONE).at(0), (std::vector<int32_t>{0, 0, clock}));
    e2e.run(6000);
    e2e.net.settle(200);
    EXPECT_TRUE(e2e.packets(ServletConstants::PACKET_CHECK_RETRY).empty());
}

TEST(CampaignBattleE2E, AGiveUpThroughThePauseDialogSendsTwoValuesAndReturnsToTheWorldMap)
{
    CampaignE2E e2e(scenario());
    e2e.start(1, 0);
    auto& screen = *e2e.screen;
    e2e.drag(*e2e.card(0), e2e.cell(1));
    e2e.tapButton(*screen.pauseButton());
    std::shared_ptr<tav::SuspendDialog> pause;
    for (const auto& member : Zo::getFrontGroup()->members())
        if (auto found = std::dynamic_pointer_cast<tav::SuspendDialog>(member))
            pause = found;
    ASSERT_TRUE(pause);
    EXPECT_TRUE(Zo::isSuspended());
    const int32_t frozen = screen.now();
    e2e.run(500);
    EXPECT_EQ(screen.now(), frozen) << "the pause freezes the game clock";
    e2e.tapButton(*pause->giveupButton());
    e2e.run(200);
    EXPECT_FALSE(Zo::isSuspended());
    ASSERT_TRUE(e2e.waitPackets(ServletConstants::PACKET_FINISH_ZONE, 1));
    EXPECT_EQ(e2e.packets(ServletConstants::PACKET_FINISH_ZONE).at(0), (std::vector<int32_t>{-1, 0}));
    ASSERT_TRUE(e2e.runUntil([&] { return e2e.onSeat(tav::SingleBattleArranger::WORLD_STATE); }, 3000));
}

TEST(CampaignBattleE2E, ARefusedOrMalformedReplyEndsInTheConnectionsDialogAndTheTitle)
{
    struct Case {
        const char* what;
        json rule;
        bool toFinish;
    };
    const Case cases[] = {
        {"check retry refused", {{"servlet", "main"}, {"packet", ServletConstants::PACKET_CHECK_RETRY}, {"action", "code"}, {"code", -6}}, false},
        {"finish of the wrong shape", {{"packet", ServletConstants::PACKET_FINISH_ZONE}, {"reply", json::array({5})}}, true},
        {"finish with fewer values than items",
         {{"packet", ServletConstants::PACKET_FINISH_ZONE},
          {"reply", json::array({{{"RewardData", {{"money", 150}, {"items", json::array({coins(50), coins(70)})},
                                                  {"param", json::array({coins(50)})}}}},
                                 json::array(), json::array()})}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json world = scenario();
        world[c.toFinish ? "packets" : "faults"] = json::array({c.rule});
        CampaignE2E e2e(world);
        e2e.start(1, 0);
        const int32_t money = tav::UserDataWrapper::wrapper.getMoney();
        ASSERT_TRUE(e2e.loseAfterFirstCard());
        if (c.toFinish) {
            const auto retry = e2e.retryOffer();
            ASSERT_TRUE(retry);
            e2e.tapButton(*retry->cancelButton());
            ASSERT_TRUE(e2e.waitPackets(ServletConstants::PACKET_FINISH_ZONE, 1));
        }
        ASSERT_TRUE(e2e.net.waitFor([&] { return e2e.net.dialog->showing().has_value(); })) << "the connection's dialog";
        e2e.net.dialog->press(0);
        ASSERT_TRUE(e2e.net.waitFor([&] { return e2e.net.shell->titles > 0; })) << "and the title";
        e2e.run(1000);
        EXPECT_FALSE(std::dynamic_pointer_cast<tav::LoseDialog>(Zo::state()));
        EXPECT_EQ(tav::UserDataWrapper::wrapper.getMoney(), money);
    }
}

TEST(CampaignBattleE2E, AnArmatureThatCannotBeHadEndsTheBattleInItsDialogAndTheTitle)
{
    CampaignE2E e2e(scenario());
    zokr::ZoStateFactory::registerState(tav::ZoUtil::TITLE_STATE, [&e2e]() -> std::shared_ptr<zokr::ZoState> {
        e2e.seats->push_back(tav::ZoUtil::TITLE_STATE);
        return std::make_shared<strelltest::ProbeState>(tav::ZoUtil::TITLE_STATE, std::make_shared<std::vector<std::string>>());
    });
    // The dialog and the way to the title as the program has them.
    tav::RsrcManager::install({std::make_shared<tav::GameRsrcData>(), std::make_shared<tav::MessageDialogRsrcShell>(),
                               std::make_shared<tav::CommonUICardArt>()});
    // Files that are not packaged are not served either, and fail at once.
    tav::ApplicationSettings::setResourceUrlBase("file:///nowhere/pelm/static/");
    e2e.start(1, 0);
    e2e.drag(*e2e.card(0), e2e.cell(1));
    for (const char* path : {"rsrc/effect/not_packaged_1.png", "rsrc/effect/not_packaged_2.png"})
        tav::RsrcManager::loadArmature(path, [](const auto&) { ADD_FAILURE() << "a missing armature answered"; });
    const auto failure = e2e.topOnceOpen<tav::MessageDialog>(300);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->message(), tav::GameSetting::getUIText("message.error.connection.resources"));

    // The battle underneath runs to its defeat, but nothing it would open comes over the dialog.
    e2e.killPlayerRobos();
    e2e.run(8000);
    EXPECT_EQ(Zo::state(), failure) << "one dialog for both failures, and still on top";
    for (const auto& state : Zo::states()) {
        EXPECT_FALSE(std::dynamic_pointer_cast<tav::RetryConfirmDialog>(state));
        EXPECT_FALSE(std::dynamic_pointer_cast<tav::LoseDialog>(state));
    }

    e2e.tapButton(*failure->okButton());
    ASSERT_TRUE(e2e.runUntil([&] { return e2e.onSeat(tav::ZoUtil::TITLE_STATE); }, 3000));
    ASSERT_TRUE(e2e.runUntil([&] { return Zo::states().size() == 1 && !tav::ZoUtil::heldForTitle(); }, 3000));
    EXPECT_FALSE(e2e.onSeat(tav::SingleBattleArranger::WORLD_STATE));
}

TEST(CampaignBattleE2E, TheBattlesSupporterIsOfferedForFollowingAndOnceFollowedForAGreeting)
{
    // The supporter the server deals with the zone entry, one the player does not follow yet.
    json world = scenario();
    world["supporter"] = {{"encodedUid", 7007}, {"playerName", "Ally"}, {"playerRank", 12}, {"leaderRoboId", 10},
                          {"leaderRoboLevel", 5}, {"followState", 0}};
    world["badWords"] = json::array({"darn"});
    CampaignE2E e2e(world);
    auto keyboard = std::make_shared<plat::ScriptedTextInput>();
    plat::TextInput::install(keyboard);
    auto& user = tav::UserDataWrapper::wrapper;

    // The first defeat: the finish names the supporter, the defeat screen asks at once, and the
    // follow request makes the supporter a friend the player follows.
    std::shared_ptr<tav::UserProfileData> dealt;
    e2e.start(1, 0, [&](tav::BattleArguments& args) { dealt = args.supporter; });
    ASSERT_TRUE(dealt) << "the entry dealt the supporter";
    EXPECT_EQ(dealt->playerName, "Ally");
    ASSERT_TRUE(e2e.loseAndDecline());
    auto ask = e2e.topOnceOpen<tav::FollowConfirmDialog>(tav::FollowConfirmDialog::INPUT_LOCK_MS);
    ASSERT_TRUE(ask) << "the follow prompt";
    auto lost = std::dynamic_pointer_cast<tav::LoseDialog>(Zo::states().at(Zo::states().size() - 2));
    ASSERT_TRUE(lost) << "over the defeat screen";
    EXPECT_EQ(ask->prompt().descKey, "friend.random.follow.none.desc");
    EXPECT_FALSE(ask->greetingMode());
    e2e.tapButton(*ask->confirmButton());
    ASSERT_TRUE(e2e.waitPackets(ServletConstants::PACKET_SUPPORTED_PLAYER_FOLLOW, 1));
    const auto message = e2e.topOnceOpen<tav::MessageDialog>(300);
    ASSERT_TRUE(message) << "the follow result";
    EXPECT_EQ(message->message(),
              tav::ResultFormats::fill(tav::GameSetting::getUIText("friend.follow.supported.message.success"), "Ally"));
    const auto followed = user.getFriendUserProfileData(7007);
    ASSERT_TRUE(followed) << "the supporter joined the friend list";
    EXPECT_EQ(followed->followState, tav::UserProfileData::FOLLOWSTATE_FOLLOW);
    EXPECT_FALSE(lost->chain().tapEnabled()) << "the defeat screen waits for the message";
    e2e.tapButton(*message->okButton());
    ASSERT_TRUE(e2e.resultAtPrompt<tav::LoseDialog>());
    EXPECT_EQ(lost->chain().reached(), (std::vector<std::string>{"caption", "hint", "deckExp", "follow", "finish"}));
    e2e.tapScreen();
    ASSERT_TRUE(e2e.runUntil([&] { return e2e.onSeat(tav::SingleBattleArranger::WORLD_STATE); }, 3000));
    // The switch to the world map ends before the next entry.
    e2e.run(1000);

    // The next defeat with the same supporter, followed now, with greetings switched on: a
    // greeting with a refused word keeps the prompt open, another is taken and sends no follow.
    auto& flags = tav::GameSetting::def->rule->ruleFlags;
    ASSERT_TRUE(flags && flags->size() > size_t(tav::FollowConfirmDialog::RULEFLAG_PRESENT_FOLLOW_MUTUAL));
    (*flags)[tav::FollowConfirmDialog::RULEFLAG_PRESENT_FOLLOW_MUTUAL] = 1;
    e2e.start(1, 0);
    ASSERT_TRUE(e2e.loseAndDecline());
    ask = e2e.topOnceOpen<tav::FollowConfirmDialog>(tav::FollowConfirmDialog::INPUT_LOCK_MS);
    ASSERT_TRUE(ask);
    ASSERT_TRUE(ask->greetingMode()) << "the server sees the supporter followed";
    EXPECT_EQ(ask->prompt().descKey, "friend.random.follow.mutual.transmit.desc");
    keyboard->backspace(40);
    keyboard->type("you darn bot");
    e2e.tapButton(*ask->confirmButton());
    ASSERT_TRUE(e2e.waitPackets(ServletConstants::PACKET_PRESENT_SUPPORTED_PLAYER, 1));
    ASSERT_TRUE(e2e.runUntil([&] { return !ask->errorLine().empty(); }, 2000));
    EXPECT_EQ(ask->errorLine(), tav::GameSetting::getUIText("friend.message.badword"));
    EXPECT_EQ(Zo::state(), ask) << "the prompt stays for another try";
    EXPECT_NE(tav::DataStorage::getLocalData()->getTransmitMessage(), "you darn bot");
    keyboard->backspace(40);
    keyboard->type("thanks a lot");
    e2e.tapButton(*ask->confirmButton());
    ASSERT_TRUE(e2e.waitPackets(ServletConstants::PACKET_PRESENT_SUPPORTED_PLAYER, 2));
    lost = e2e.resultAtPrompt<tav::LoseDialog>();
    ASSERT_TRUE(lost) << "the taken greeting ends the step";
    EXPECT_EQ(tav::DataStorage::getLocalData()->getTransmitMessage(), "thanks a lot");
    EXPECT_EQ(e2e.packets(ServletConstants::PACKET_SUPPORTED_PLAYER_FOLLOW).size(), 1u) << "a greeting is no follow";
    EXPECT_FALSE(e2e.net.dialog->showing());
}

TEST(CampaignBattleE2E, AWonBattleLeavesNeitherItsScreenNorItsOutroAliveOnceTheWorldMapIsBack)
{
    CampaignE2E e2e(scenario());
    // The talk folder's own outro, which keeps what the battle hands it until its talk has ended.
    zokr::ZoStateFactory::registerStateTaking<tav::OutroDemoArguments>(
        BattleGameState::OUTRO_PANEL, [](const tav::OutroDemoArguments& a) {
            return std::make_shared<tav::OutroPanel>(a.zone, a.campaign, a.talk, a.leaderRoboId);
        });
    BattleScreenRig::leaveLessonOut(1);
    tav::GameSetting::def->zoneTable.find(1)->get()->campaign(0)->afterTalkId = 0;
    e2e.start(1, 0);
    ASSERT_TRUE(e2e.winAfterFirstCard());
    std::weak_ptr<tav::OutroPanel> outro;
    ASSERT_TRUE(e2e.runUntil([&] {
        if (auto playing = std::dynamic_pointer_cast<tav::OutroPanel>(Zo::state())) {
            outro = playing;
            // The clock would stand across the edge of the outro's top shutter.
            for (const auto& label : e2e.screen->clockLabels())
                EXPECT_FALSE(label && label->visible);
            // Its talk goes on a line at each tap.
            e2e.tapScreen();
        }
        return std::dynamic_pointer_cast<tav::RewardDialog>(Zo::state()) != nullptr;
    }, 60000));
    ASSERT_FALSE(outro.expired()) << "the outro played before the stage-clear screen";
    ASSERT_TRUE(e2e.resultAtPrompt<tav::RewardDialog>());
    e2e.tapScreen();
    ASSERT_TRUE(e2e.runUntil([&] { return e2e.onSeat(tav::SingleBattleArranger::WORLD_STATE); }, 3000));

    // Only the test held the screen; once the world map has taken its place nothing else may.
    const std::weak_ptr<BattleGameState> battle = e2e.screen;
    e2e.screen.reset();
    ASSERT_TRUE(e2e.runUntil([&] {
        return Zo::states().size() == 1 && std::dynamic_pointer_cast<strelltest::ProbeState>(Zo::states().front());
    }, 5000));
    // The screens it replaced are disposed of after a frame.
    e2e.run(100);
    EXPECT_TRUE(battle.expired()) << "the battle screen outlived its switch";
    EXPECT_TRUE(outro.expired()) << "the outro outlived the battle";
}

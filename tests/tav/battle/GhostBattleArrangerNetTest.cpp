// A league match played headless against the stand-in: the recorded deck the server answers the
// match entry with is replayed (order, cells, one robo a second) and the player's battle is
// recorded for the finish (placements, then the deck never drawn at suitable cells); a give-up
// sends no recording and asks for the lobby 500 ms after its reply.
#include "support/ModeNetRig.h"

#include "tav/battle/GhostBattleArranger.h"
#include "tav/battle/HeadlessBattle.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/battle/result/MatchRewardDialog.h"
#include "tav/data/ScreenArguments.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/BattleDeckData.h"
#include "tav/data/compati/RecordCodec.h"
#include "tav/data/compati/GhostBattleInfo.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/UserData.h"

#include <gtest/gtest.h>

using nlohmann::json;
using strelltest::ModeNetRig;
using tav::GhostBattleArranger;
using tav::ServletConstants;

namespace {

struct Match {
    ModeNetRig net;
    std::shared_ptr<GhostBattleArranger> arranger;

    explicit Match(const json& world = json::object())
        : net(world)
    {
        auto& rig = net.rig;
        // The sample game's deck robos by weapon range: short (10, 11), middle (20), long (30).
        rig.addWeapon(2, 1);
        rig.addWeapon(3, 2);
        rig.addRobo(10).cost = 3;
        rig.addRobo(11).cost = 4;
        // The last argument picks the weapon: robo 20 gets weapon 3 of range type 2, robo 30
        // weapon 2 of range type 1, while 10 and 11 keep the default. This spreads the undrawn
        // robos over cells 4, 7 and 1 in the recordings.
        rig.addRobo(20, 1000, 0, 3).cost = 4;
        rig.addRobo(30, 1000, 0, 2).cost = 6;
        // Gives the leader, robo 10, a costRate of 50 in the recordings, against 100 for the
        // others.
        rig.settings().rule->leagerCostRate = 50;
        auto& items = tav::UserDataWrapper::data->battleItems;
        // The 1 at index 3 is the single item that the give-up test uses and then sees gone.
        items = std::vector<uint8_t>{0, 2, 0, 1};

        const tav::Value reply = net.send(ServletConstants::PACKET_GHOSTBATTLE_ENTER, {0, 0});
        // A fatal gtest assertion cannot be used in a constructor, so a malformed reply is noted
        // here and the setup goes on.
        EXPECT_TRUE(reply.isList() && reply.asList().size() == 3) << reply.toString();
        // Element 2 of the reply is the opponent's recorded deck, element 1 the player's own deck.
        arranger = std::make_shared<GhostBattleArranger>(reply.asList().at(2).recordAs<tav::GhostBattleData>());
        net.play(arranger);
        net.rig.battle->ghostBattle = true;
        net.rig.battle->deck.setup(*reply.asList().at(1).recordAs<tav::BattleDeckData>(), nullptr,
                                   net.rig.battle->field().rules);
        // Comes last, once the arranger is in play and the player's deck is set up.
        arranger->battleReady();
    }

    // The player's next draw placed at the cell, as the card input does.
    void place(int32_t ix, int32_t iy)
    {
        // Takes the draw off the deck, so this robo is recorded as a placement and not again among
        // the undrawn ones.
        const auto draw = net.rig.battle->deck.nextRobo();
        ASSERT_TRUE(draw);
        auto data = std::make_shared<tav::BattleRoboData>();
        data->roboId = draw->robo->roboId;
        data->level = int16_t(draw->robo->level);
        data->numCombines = int8_t(draw->numCombines);
        // Fits the first draw, the leader's robo 10, and each test places at most that one card.
        data->costRate = 50;
        arranger->placeRoboToSection(net.rig.cell(true, ix, iy), data, [] { });
    }

    // The robos alive on the enemy side, in grid order. They are copied into a separate vector, so
    // a caller can knock them out in a loop without walking the grid as it changes. The pointers
    // do not own the robos.
    std::vector<tav::RoboSprite*> enemies()
    {
        std::vector<tav::RoboSprite*> found;
        auto& grid = net.rig.grid(false);
        for (size_t i = 0; i < grid.getSize(); ++i)
            if (grid.member(i).isRoboAlive())
                found.push_back(grid.member(i).getRobo());
        return found;
    }

    json finish()
    {
        const auto sent = net.packets(ServletConstants::PACKET_GHOSTBATTLE_FINISH);
        return sent.empty() ? json() : sent.back();
    }
};

// One robo as the codec writes it. The comparison is between whole objects, so a field that is
// absent or added fails the test as surely as a wrong value.
json roboJson(int32_t id, int32_t costRate, int32_t combines, int32_t level)
{
    return {{"roboId", id}, {"costRate", costRate}, {"numCombines", combines}, {"level", level},
            {"evolutionGrade", 0}, {"supporter", false}};
}

} // namespace

TEST(GhostBattleArrangerNet, AWonMatchReplaysTheRecordedDeckAndSendsThePlayersRecordingThenTheLobby)
{
    Match match;
    EXPECT_TRUE(match.net.rig.cell(false, 0, 1).enemyNoticeShown) << "the first recorded cell is announced";
    EXPECT_EQ(match.arranger->getGhostEnergy(), 10) << "no reinforcement: the recorded initial energy";
    // Twice the one-second gap between recorded robos, so a replay that started too early would
    // show here.
    match.net.run(2000);
    EXPECT_TRUE(match.enemies().empty()) << "nothing of the recorded side moves before the first card";

    match.place(0, 1);
    // This call, not the placement, starts the recorded side; the lost match below makes it
    // without placing a card.
    match.arranger->firstCardUsed();
    std::vector<std::pair<uint32_t, int32_t>> entries;
    const uint32_t start = match.net.rig.now();
    // At most 400 frames of 16 ms, or 6.4 s, while three entries one second apart need a little
    // over 2 s. A replay that stalls ends the loop and fails the size check below.
    for (int i = 0; i < 400 && entries.size() < 3; ++i) {
        match.net.rig.frame(16);
        auto& grid = match.net.rig.grid(false);
        // A cell is noted only the first time it is seen occupied, so each robo gives one entry
        // with the time since the first card.
        for (size_t c = 0; c < grid.getSize(); ++c)
            if (grid.member(c).isRoboAvailable() && std::none_of(entries.begin(), entries.end(), [&](const auto& e) {
                    return e.second == grid.member(c).getIndex();
                }))
                entries.emplace_back(match.net.rig.now() - start, grid.member(c).getIndex());
    }
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].second, 1);
    EXPECT_EQ(entries[1].second, 4);
    EXPECT_EQ(entries[2].second, 7);
    EXPECT_GE(entries[1].first - entries[0].first, 1000u) << "one recorded robo a second at most";
    EXPECT_GE(entries[2].first - entries[1].first, 1000u);
    EXPECT_FALSE(match.net.rig.cell(false, 0, 1).enemyNoticeShown);
    EXPECT_EQ(match.arranger->getNextRobo(), nullptr);

    // One replace, and every recorded robo down.
    match.arranger->performBattleItem(tav::BattleArranger::ITEM_REPLACE, 0, true);
    // The list is taken once, before the first robo falls. The sweep is checked only after all of
    // them are down.
    for (tav::RoboSprite* robo : match.enemies())
        match.net.rig.kill(*robo);
    ASSERT_TRUE(match.arranger->swept());
    // The recording the finish carries: the placement at its cell, then the three appearances
    // never drawn at suitable cells.
    const auto recorded = match.net.rig.battle->createGhostBattleData(match.arranger->getBattleLog());
    ASSERT_TRUE(recorded);
    const json robos = tav::RecordCodec::valueToJson(tav::Value::record(recorded))["GhostBattleData"]["robos"];
    // Every robo of the deck appears twice; the leader's appearances cost half.
    EXPECT_EQ(robos, json::array({roboJson(10, 50, 0, 1), roboJson(10, 50, 0, 1), roboJson(11, 100, 0, 1),
                                  roboJson(11, 100, 0, 1), roboJson(20, 100, 0, 1), roboJson(20, 100, 0, 1),
                                  roboJson(30, 100, 0, 1), roboJson(30, 100, 0, 1)}))
        << robos.dump();
    // The placed robo comes first, at cell 1. The undrawn ones follow at the cell for their range:
    // 10 and 11 at 1, 20 at 4, 30 at 7.
    EXPECT_EQ(recorded->positions, (std::vector<int32_t>{1, 1, 1, 1, 4, 4, 7, 7}));
    EXPECT_EQ(recorded->playerName, "");
    EXPECT_EQ(recorded->point, 0);
    EXPECT_EQ(match.arranger->getUseBattleItem(), 0x100) << "the counters the finish carries";
}

TEST(GhostBattleArrangerNet, ALostMatchRecordsTheWholeUndrawnDeckWithTheLeadersCostRate)
{
    Match match;
    match.arranger->firstCardUsed();
    // Waits until the whole recorded side stands on the field, so the defeat comes in a running
    // battle.
    ASSERT_TRUE(match.net.runUntil([&] { return match.enemies().size() == 3; }));
    match.arranger->defeated();
    const auto recorded = match.net.rig.battle->createGhostBattleData(match.arranger->getBattleLog());
    ASSERT_TRUE(recorded);
    const json robos = tav::RecordCodec::valueToJson(tav::Value::record(recorded))["GhostBattleData"]["robos"];
    // Every robo of the deck appears twice; the leader's appearances cost half.
    EXPECT_EQ(robos, json::array({roboJson(10, 50, 0, 1), roboJson(10, 50, 0, 1), roboJson(11, 100, 0, 1),
                                  roboJson(11, 100, 0, 1), roboJson(20, 100, 0, 1), roboJson(20, 100, 0, 1),
                                  roboJson(30, 100, 0, 1), roboJson(30, 100, 0, 1)}))
        << robos.dump();
    // Equal to the won match's list because the card placed there was robo 10 at cell 1, the cell
    // it also gets when it is never drawn.
    EXPECT_EQ(recorded->positions, (std::vector<int32_t>{1, 1, 1, 1, 4, 4, 7, 7}));
}

TEST(GhostBattleArrangerNet, AFinishWithFewerValuesThanItemsIsRefusedBeforeAnythingIsCredited)
{
    const json coins = {{"ItemParam", {{"kind", tav::ItemParam::KIND_MONEY}, {"id", 500}}}};
    // Scripts the finish reply: six numbers, then a list of two coin entries, then a list holding
    // only one.
    Match match(json{{"packets", json::array({{{"packet", ServletConstants::PACKET_GHOSTBATTLE_FINISH},
                                           {"reply", json::array({json::array({10, 0, 0, 0, 800, 0}),
                                                                  json::array({coins, coins}), json::array({coins})})}}})}});
    auto& user = tav::UserDataWrapper::wrapper;
    // Read before the finish, so that even one credited entry of 500 would show as a difference.
    const int32_t money = user.getMoney();
    match.place(0, 1);
    match.arranger->firstCardUsed();
    match.arranger->processResult(1, nullptr, 0, 0, 0);
    ASSERT_TRUE(match.net.net.waitFor([&] { return match.net.net.dialog->showing().has_value(); }));
    EXPECT_EQ(match.net.net.dialog->showing()->text, "<message.error.response_mismatch>");
    // Keeps the game running after the error, so a reward screen or credit that came late would
    // still be caught by the two checks below.
    match.net.run(500);
    EXPECT_FALSE(match.net.shown(tav::MatchRewardDialog::CLASS_NAME).has_value());
    EXPECT_EQ(user.getMoney(), money);
}

TEST(GhostBattleArrangerNet, AGiveUpSendsNoRecordingAndAsksForTheLobby500msAfterTheReply)
{
    Match match;
    match.place(0, 1);
    match.arranger->firstCardUsed();
    // Using an item first gives the finish a counter to carry, 0x1000, and the reply something to
    // take away.
    match.arranger->performBattleItem(tav::BattleArranger::ITEM_TIMESTOP, 1000, true);
    auto& user = tav::UserDataWrapper::wrapper;
    // Must precede processResult: the result passed there is 0, yet the finish carries -1 because
    // the give-up was noted first.
    match.arranger->processGiveup(true);
    match.arranger->processResult(0, nullptr, 0, 0, 0);
    // The item's disappearance marks the moment the reply was applied, and the 500 ms are counted
    // from the clock read next.
    ASSERT_TRUE(match.net.runUntil([&] { return user.getBattleItemNum(3) == 0; }, 1)) << "the reply takes the item";
    const uint32_t replied = match.net.rig.now();
    // Stops 20 ms short of the limit. Settling then gives a request sent too early the chance to
    // arrive before the list is checked; the 30 ms that follow bring the game clock to about 510.
    match.net.run(480, 10);
    match.net.net.settle(200);
    EXPECT_TRUE(match.net.packets(ServletConstants::PACKET_GHOSTBATTLE_INFO).empty());
    match.net.run(30, 10);
    ASSERT_TRUE(match.net.net.waitFor([&] { return !match.net.packets(ServletConstants::PACKET_GHOSTBATTLE_INFO).empty(); }));
    EXPECT_GE(match.net.rig.now() - replied, 500u);
    const auto finishes = match.net.packets(ServletConstants::PACKET_GHOSTBATTLE_FINISH);
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0]["ints"], json::array({-1, 0x1000}));
    EXPECT_TRUE(finishes[0]["obj0"].is_null());
    EXPECT_EQ(user.getMaxLeagueSeriesVictories(), 0) << "the league counts as played";
    ASSERT_TRUE(match.net.runUntil([&] { return match.net.shown("MatchBattleState").has_value(); }));
}

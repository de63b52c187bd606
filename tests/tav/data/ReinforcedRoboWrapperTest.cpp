// Merging the player's, the planets' and the rules' reinforced robos; deck sums; notice texts.
#include "tav/data/ReinforcedRoboWrapper.h"

#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/BattleRoboData.h"

#include "support/ModelFixture.h"

#include <gtest/gtest.h>

using tav::GameSetting;
using tav::ReinforcedRoboDef;
using tav::ReinforcedRoboWrapper;

namespace {

// A planet id of -1 ties the entry to no planet.
std::shared_ptr<ReinforcedRoboDef> entry(int32_t roboId, int32_t powerRate, int32_t planetId = -1)
{
    auto def = std::make_shared<ReinforcedRoboDef>();
    def->roboId = roboId;
    def->powerRate = powerRate;
    def->planetId = planetId;
    return def;
}

class ReinforcedRoboWrapperTest : public ::testing::Test {
protected:
    strelltest::ModelFixture model;
};

TEST_F(ReinforcedRoboWrapperTest, ThePlayersEntryBeatsThePlanetsWhichBeatsTheRules)
{
    model.rule().reinforcedRobo = std::vector<std::shared_ptr<ReinforcedRoboDef>>{entry(40, 1), entry(41, 1)};
    model.addPlanet(3).reinforcedRobo = std::vector<std::shared_ptr<ReinforcedRoboDef>>{entry(41, 2)};
    // The player's entry is bound to planet 3, so it counts only when that planet is asked for.
    const tav::GameSetting::ReinforcedList user = {entry(40, 3, 3)};

    struct Case {
        int32_t planet;
        int32_t robo40;
        int32_t robo41;
    };
    // On planet 3 robo 40 takes the player's 3 and robo 41 the planet's 2. Planet 5 has no entries
    // of its own and -1 names no planet, so both robos fall back to the rules' 1.
    for (const Case c : {Case{3, 3, 2}, Case{5, 1, 1}, Case{-1, 1, 1}}) {
        const auto map = GameSetting::getReinforcedRoboMap(&user, c.planet);
        EXPECT_EQ((*map.find(40))->powerRate, c.robo40) << c.planet;
        EXPECT_EQ((*map.find(41))->powerRate, c.robo41) << c.planet;
    }
    EXPECT_EQ(GameSetting::getReinforcedRobo(99, &user), nullptr);
}

TEST_F(ReinforcedRoboWrapperTest, MatchAndRaidOnlyEntriesNeedTheirBattleKind)
{
    auto match = entry(1, 1);
    match->matchOnly = true;
    auto raid = entry(2, 1);
    raid->raidOnly = true;
    auto both = entry(3, 1);
    // An entry with both marks needs both conditions at once. A match alone therefore gives 1
    // entry, a raid alone gives 1, and only a battle that is both gives 3.
    both->matchOnly = both->raidOnly = true;
    model.rule().reinforcedRobo = std::vector<std::shared_ptr<ReinforcedRoboDef>>{match, raid, both};
    struct Case {
        bool isMatch, isRaid;
        size_t count;
    };
    for (const Case c : {Case{false, false, 0}, Case{true, false, 1}, Case{false, true, 1}, Case{true, true, 3}})
        EXPECT_EQ(GameSetting::getReinforcedRoboMap(nullptr, -1, c.isMatch, c.isRaid).size(), c.count);
}

TEST_F(ReinforcedRoboWrapperTest, OwnDecksCountDuplicatesGhostDecksCountEachKindOnce)
{
    auto deck = entry(12, 0);
    deck->deckPowerRate = 5;
    deck->battleTimeLimit = 30;
    model.rule().reinforcedRobo = std::vector<std::shared_ptr<ReinforcedRoboDef>>{deck};
    const auto wrappers = ReinforcedRoboWrapper::getReinforcedRoboWrappers(nullptr);

    std::vector<std::shared_ptr<tav::RoboData>> own;
    std::vector<std::shared_ptr<tav::BattleRoboData>> ghost;
    for (int i = 0; i < 2; ++i) {
        own.push_back(std::make_shared<tav::RoboData>());
        own.back()->roboId = 12;
        ghost.push_back(std::make_shared<tav::BattleRoboData>());
        ghost.back()->roboId = 12;
    }
    // Robo 13 has no reinforced entry and must add nothing to the sums.
    own.push_back(std::make_shared<tav::RoboData>());
    own.back()->roboId = 13;
    // Two copies of robo 12 count twice in an own deck, 2 x 5 for power and 2 x 30 for time. The
    // ghost deck holds the same two robos but counts the kind once, giving 5.
    EXPECT_EQ(GameSetting::getDeckPowerRate(wrappers, own), 10);
    EXPECT_EQ(GameSetting::getBattleTimeLimit(wrappers, own), 60);
    EXPECT_EQ(GameSetting::getGhostDeckPowerRate(wrappers, ghost), 5);
    EXPECT_EQ(GameSetting::getDeckHpRate(wrappers, own), 0);
}

TEST_F(ReinforcedRoboWrapperTest, AllOpenPlanetsMergeWithTheLowestPlanetWinning)
{
    model.addPlanet(2).reinforcedRobo = std::vector<std::shared_ptr<ReinforcedRoboDef>>{entry(30, 2)};
    // Robo 30 is listed by planets 2 and 7, and the lower planet's rate of 2 wins. Robo 31 is
    // listed by 7 and 9, and the rate of 7 is kept.
    model.addPlanet(7).reinforcedRobo = std::vector<std::shared_ptr<ReinforcedRoboDef>>{entry(30, 7), entry(31, 7)};
    model.addPlanet(9).prerequisiteZones = std::vector<std::vector<int32_t>>{{50}};
    model.settings().planetTable.find(9)->get()->reinforcedRobo =
        std::vector<std::shared_ptr<ReinforcedRoboDef>>{entry(31, 9)};
    model.login();

    const auto map = ReinforcedRoboWrapper::getAllPlanetReinforcedRoboWrappers(nullptr, true, true);
    EXPECT_EQ(map.at(30)->getPowerRate(), 2);
    EXPECT_EQ(map.at(31)->getPowerRate(), 7);

    // With no playable days on any planet there is nothing to merge. The rules' entry added next
    // must not appear either, because this map is made from planets only.
    for (auto& [id, planet] : model.settings().planetTable)
        planet->playableDays = 0;
    model.rule().reinforcedRobo = std::vector<std::shared_ptr<ReinforcedRoboDef>>{entry(1, 1)};
    EXPECT_TRUE(ReinforcedRoboWrapper::getAllPlanetReinforcedRoboWrappers(nullptr).empty());
}

TEST_F(ReinforcedRoboWrapperTest, NoticeTitleAndTextMayComeFromDifferentRobos)
{
    auto first = entry(5, 0);
    first->descPlanet = "planet text of 5";
    auto second = entry(8, 0);
    second->title = "title of 8";
    second->descPlanet = "planet text of 8";
    second->descLogin = "login text of 8";
    ReinforcedRoboWrapper::Wrappers map;
    // Robo 8 is put in first, yet robo 5 is asked first, so the lookup follows the robo id and not
    // the order of insertion.
    map[8] = std::make_shared<ReinforcedRoboWrapper>(second);
    map[5] = std::make_shared<ReinforcedRoboWrapper>(first);
    // Title and text are searched separately, and each takes the first robo that has one. Robo 5
    // has no title, so the title comes from 8 while the planet text comes from 5; only 8 has a
    // login text.
    EXPECT_EQ(ReinforcedRoboWrapper::getMainTitle(map, false), "title of 8");
    EXPECT_EQ(ReinforcedRoboWrapper::getMainDesc(map, false), "planet text of 5");
    EXPECT_EQ(ReinforcedRoboWrapper::getMainDesc(map, true), "login text of 8");
    // An empty map gives an empty string, so callers need no check of their own.
    EXPECT_EQ(ReinforcedRoboWrapper::getMainTitle({}, true), "");
}

TEST_F(ReinforcedRoboWrapperTest, AViewWithoutRecordAnswersZeroAndNone)
{
    // A wrapper may be built from a null record with just a robo id. Its rates are then 0, which
    // leaves sums unchanged, and its texts are absent rather than empty.
    const ReinforcedRoboWrapper none(nullptr, 77);
    EXPECT_EQ(none.def(), nullptr);
    EXPECT_EQ(none.getPowerRate() + none.getHpRate() + none.getInitSpRate() + none.getChargeSpRate() +
                  none.getDeckPowerRate() + none.getDeckHpRate() + none.getInitEnergyRate() + none.getBattleTimeLimit(),
              0);
    EXPECT_EQ(none.getTitle(), std::nullopt);
    EXPECT_EQ(none.getDescLogin(), std::nullopt);
    EXPECT_EQ(none.getDescPlanet(), std::nullopt);
}

} // namespace

// The player's robos and decks: shared records, the acquired list, removal from every deck, deck
// indexes, ranking parameter, deck capacity and the generated battle deck.
#include "tav/data/UserDataWrapper.h"

#include "tav/data/DeckDataWrapper.h"
#include "tav/data/RoboDataWrapper.h"

#include "support/ModelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using strelltest::steps;
using tav::UserDataWrapper;

namespace {

// The tests change the player through the shared wrapper and check the record behind it through
// model.player(), or the other way round. Two kinds are defined and the deck size is set before
// login; robos are then added with own and placed by their key with putInDeck, so a robo has to be
// owned before its deck slot means anything.
class UserDataWrapperRobosTest : public ::testing::Test {
protected:
    UserDataWrapperRobosTest()
    {
        model.addRobo(140);
        model.addRobo(141);
        // A single step at 0 gives decks of 8 whatever the player has cleared.
        model.ranks().maxRobosInDeck = steps({{0, 8}});
        model.login();
    }

    UserDataWrapper& user = UserDataWrapper::wrapper;
    strelltest::ModelFixture model;
};

TEST_F(UserDataWrapperRobosTest, WrappersAndDecksShareTheRecordsRobos)
{
    const auto robo = model.own(5, 140);
    model.putInDeck(0, 0, 5);
    // These comparisons are between pointers: wrappers and decks have to hand out the record's own
    // objects, or a change made through one would be lost to the others.
    EXPECT_EQ(user.getRobo(5), robo);
    EXPECT_EQ(user.getRoboWrapper(5)->data, robo);
    EXPECT_EQ(user.getDeck(0), (*model.player().decks)[0]);
    EXPECT_EQ(user.getDeckWrapper(0)->data, (*model.player().decks)[0]);
    EXPECT_EQ(user.getCurrentLeaderRobo(), robo);

    user.getRoboWrapper(5)->setFavorite(1);
    EXPECT_EQ(robo->favorite, 1);
    const auto deckRobos = user.getDeckWrapper(0)->getRobos();
    // Only the filled slot comes back; the empty ones are left out of the list.
    ASSERT_EQ(deckRobos.size(), 1u);
    EXPECT_EQ(deckRobos[0], robo);
}

TEST_F(UserDataWrapperRobosTest, EvolutionInfosInAcquiredOrderFromTheOwnedRoboOrALevelOneOne)
{
    model.experience().experience = std::vector<int32_t>(41, 100);
    model.experience().hprate = strelltest::linear({{1, 1}, {40, 40}});
    model.experience().atkrate = strelltest::linear({{1, 1}, {40, 40}});
    const auto owned = model.own(5, 140, 7, 2);
    owned->acquiredTime = 300;
    // This robo is never given to the player, so its key 99 is not found among the owned ones. Its
    // level 30 and grade 3 must not show up in the figures.
    auto stranger = std::make_shared<tav::RoboData>();
    stranger->roboId = 141;
    stranger->uniqueKey = 99;
    stranger->level = 30;
    stranger->evolutionGrade = 3;
    stranger->acquiredTime = 100;

    std::vector<std::shared_ptr<tav::RoboData>> visited;
    // The robos are passed in the reverse of their acquired order, so the results show the
    // sorting: time 100 comes before 300. The callback runs for the owned robo only.
    const auto infos = user.getEvolutionInfos({owned, stranger}, [&visited](const auto& robo) { visited.push_back(robo); });
    EXPECT_EQ(visited, std::vector<std::shared_ptr<tav::RoboData>>{owned});
    EXPECT_EQ(infos.grades, (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(infos.maxLevels, (std::vector<int32_t>{20, 30}));
    // Level 1 at grade 0 for the robo not owned; level 7 at grade 2 (+20 %) for the owned one.
    EXPECT_EQ(infos.hps, (std::vector<int32_t>{1000, 8400}));
    EXPECT_EQ(infos.appearNums, (std::vector<int32_t>{1, 2}));
    // Attack does not grow with the grade.
    EXPECT_EQ(infos.atks, (std::vector<int32_t>{135, 945}));
}

TEST_F(UserDataWrapperRobosTest, RemovingARoboEmptiesItsSlotInEveryDeck)
{
    model.own(5, 140);
    model.putInDeck(0, 3, 5);
    model.putInDeck(2, 0, 5);
    // Deck 2 is made current so that the leader checked before and after is the robo being
    // removed.
    model.player().currentDeckIndex = 2;
    EXPECT_NE(user.getCurrentLeaderRobo(), nullptr);
    user.removeRobo(5);
    EXPECT_FALSE(user.hasRobo(5));
    // The slot is set to 0 in place, so the other slots keep their positions.
    EXPECT_EQ((*(*model.player().decks)[0]->robos)[3], 0);
    EXPECT_EQ((*(*model.player().decks)[2]->robos)[0], 0);
    EXPECT_EQ(user.getCurrentLeaderRobo(), nullptr);
}

TEST_F(UserDataWrapperRobosTest, TheAcquiredListStaysSortedAndHoldsEachKindOnce)
{
    auto& record = model.player();
    record.acquiredRobo = std::vector<int32_t>{100, 200};
    record.acquiredRoboNum = 2;
    auto robo = std::make_shared<tav::RoboData>();
    robo->roboId = 150;
    robo->uniqueKey = 9;
    user.addRobo(robo);
    EXPECT_EQ(*record.acquiredRobo, (std::vector<int32_t>{100, 150, 200}));
    EXPECT_EQ(record.acquiredRoboNum, 3);
    // The same kind under a new key is a second owned robo but not a second acquired kind: the
    // robo count becomes 2 while the list stays at 3.
    auto second = std::make_shared<tav::RoboData>(*robo);
    second->uniqueKey = 10;
    user.addRobo(second);
    EXPECT_EQ(record.acquiredRoboNum, 3);
    EXPECT_TRUE(user.isAcquiredRobo(150));
    EXPECT_FALSE(user.isAcquiredRobo(151));
    EXPECT_EQ(user.hasRoboNum(), 2);

    // A list longer than its count keeps its free places at the end.
    record.acquiredRobo = std::vector<int32_t>{100, 200, 0, 0};
    // The count, not the length, says how much of the list is in use. Both kinds go into the free
    // places in sorted order, so the list still has four entries; sorting all of it would bring
    // the zeros to the front.
    record.acquiredRoboNum = 2;
    user.addAcquiredRobo(150);
    user.addAcquiredRobo(120);
    EXPECT_EQ(*record.acquiredRobo, (std::vector<int32_t>{100, 120, 150, 200}));
}

TEST_F(UserDataWrapperRobosTest, DeckIndexesPerBattleType)
{
    auto& record = model.player();
    record.currentDeckIndex = 1;
    // The match index has not been set yet, so it falls back to the normal one.
    EXPECT_EQ(user.getCurrentDeckIndex(tav::UserData::DECK_INDEX_MATCH), 1);
    user.setCurrentDeckIndex(tav::UserData::DECK_INDEX_MATCH, 3);
    user.setCurrentDeckIndex(tav::UserData::DECK_INDEX_RAID, 2);
    EXPECT_EQ(user.getCurrentDeckIndex(tav::UserData::DECK_INDEX_MATCH), 3);
    EXPECT_EQ(user.getCurrentDeckIndex(tav::UserData::DECK_INDEX_RAID), 2);
    // Setting the match and raid indexes leaves the normal one alone.
    EXPECT_EQ(user.getCurrentDeckIndex(tav::UserData::DECK_INDEX_NORMAL), 1);
    EXPECT_EQ(user.getDeck(tav::UserData::DECK_INDEX_MATCH), (*record.decks)[3]);
    // The battle type comes first and the deck index second; index 9 lies past the last deck and
    // gives null.
    EXPECT_EQ(user.getDeck(0, 9), nullptr);
    EXPECT_EQ(user.getDeckSize(), 4);
    EXPECT_EQ(user.getDeckList().size(), 32u);
}

TEST_F(UserDataWrapperRobosTest, RankingParameterPacksTheLeaderAndTheRank)
{
    auto& record = model.player();
    record.playerRank = 25;
    record.currentMatchDeckIndex = 1;
    model.own(5, 140);
    // Deck 1 is still empty, so with no leader the value is the rank alone.
    EXPECT_EQ(user.getRankingRecordParam(tav::UserData::DECK_INDEX_MATCH), 25);
    model.putInDeck(1, 0, 5);
    // The leader's kind sits above the low 16 bits and the rank inside them: 140 x 65536 + 25 =
    // 9175065.
    EXPECT_EQ(user.getRankingRecordParam(tav::UserData::DECK_INDEX_MATCH), 25 + 140 * 65536);
}

TEST_F(UserDataWrapperRobosTest, CapacityAndDeckSize)
{
    auto& record = model.player();
    record.maxRobos = 2;
    model.own(1, 140);
    model.own(2, 140);
    // Two robos with a maximum of 2 do not count as too many; only the third, which goes past the
    // maximum, does.
    EXPECT_FALSE(user.isMaxRobos());
    model.own(3, 141);
    EXPECT_TRUE(user.isMaxRobos());
    user.setMaxRobos(100);
    EXPECT_EQ(user.getMaxRoboNum(), 100);
    // Setting the maximum also writes this second limit, here to twice the value. Robo grants are
    // checked against it in isItemLimit.
    EXPECT_EQ(record.roboMaxNum, 200);

    model.ranks().maxRobosInDeck = steps({{0, 3}, {2, 5}});
    // Two zones are cleared, so the step at 2 applies and decks grow from 3 to 5.
    record.mainZoneClearFlags = std::vector<uint8_t>{1, 1, 0};
    EXPECT_EQ(user.getMaxRobosInDeck(), 5);
    EXPECT_EQ(user.getDeckWrapper(0)->size(), 5);
}

TEST_F(UserDataWrapperRobosTest, EvolutionsReportedByTheServer)
{
    const auto a = model.own(1, 140, 1, 4);
    const auto b = model.own(2, 140, 1, 1);
    // The report is a separate copy with b's key, as a server answer would be; its grade has to be
    // carried over to the owned record.
    auto reported = std::make_shared<tav::RoboData>(*b);
    reported->evolutionGrade = 3;
    user.setRoboEvolution(*reported);
    EXPECT_EQ(b->evolutionGrade, 3);
    // Both robos are of kind 140, but a already stands at grade 4, so the one that can still rise
    // is chosen.
    EXPECT_EQ(user.getEvolutionRobo(140), b);
    EXPECT_EQ(user.roboEvolution(140), b);
    EXPECT_EQ(b->evolutionGrade, 4);
    // Raising b to grade 4 leaves no robo of this kind to evolve, and the next call returns null
    // without changing anything.
    EXPECT_EQ(user.roboEvolution(140), nullptr);
    EXPECT_EQ(a->evolutionGrade, 4);
}

TEST_F(UserDataWrapperRobosTest, ExperienceGoesToTheRobosOfTheCurrentDeck)
{
    model.experience().experience = std::vector<int32_t>{0, 10, 10, 10, 10};
    const auto inDeck = model.own(1, 140);
    const auto outside = model.own(2, 140);
    model.putInDeck(0, 0, 1);
    // 25 at 10 a level gives two levels and leaves 5.
    user.addExpForDeckRobo(tav::UserData::DECK_INDEX_NORMAL, 25);
    EXPECT_EQ(inDeck->level, 3);
    EXPECT_EQ(inDeck->exp, 5);
    EXPECT_EQ(outside->level, 1);
}

TEST_F(UserDataWrapperRobosTest, BattleDeckPutsTheLeaderFirstAndSpreadsTheRetryLevels)
{
    for (int32_t key = 1; key <= 4; ++key) {
        // A robo enters the battle list as often as its appearNum says: 2 + 1 + 1 + 1 = 5 entries,
        // with the leader's index 0 in two of them.
        model.own(key, 140)->appearNum = int8_t(key == 1 ? 2 : 1);
        model.putInDeck(0, key - 1, key);
    }
    // Many seeds are tried because the order is random while the leader in front must hold for
    // each of them.
    for (uint32_t seed = 0; seed < 20; ++seed) {
        user.seedRandom(seed);
        const auto battle = user.generateBattleDeckData(0);
        ASSERT_EQ(battle->roboIndices->size(), 5u);
        EXPECT_EQ(battle->roboIndices->front(), 0);
        EXPECT_EQ(std::count(battle->roboIndices->begin(), battle->roboIndices->end(), 0), 2);
        EXPECT_EQ(*battle->roboCombineLevels, std::vector<int32_t>(5, 0));
    }

    // Two more robos with three entries each bring the list from 5 to 11.
    for (int32_t key = 5; key <= 6; ++key) {
        model.own(key, 141)->appearNum = 3;
        model.putInDeck(0, key - 1, key);
    }
    model.rule().drawCardMax = 5;
    model.rule().retryCombineCardLevel = 2;
    struct Case {
        int16_t cards;
        int activeLevels;
        int inactiveLevels;
    };
    // The first five entries, as many as drawCardMax, are counted apart from the other six. The
    // figures fit a third of the cards for the first group and the rest for the second, with at
    // least one in each: 9 gives 3 and 6, 3 gives 1 and 2, and 1 gives 1 and 1, one more than was
    // asked for.
    for (const Case c : {Case{3, 1, 2}, Case{1, 1, 1}, Case{9, 3, 6}}) {
        model.rule().retryCombineCardNum = c.cards;
        for (uint32_t seed = 0; seed < 10; ++seed) {
            user.seedRandom(seed);
            const auto battle = user.generateBattleDeckData(0, 0, true);
            const auto& levels = *battle->roboCombineLevels;
            ASSERT_EQ(levels.size(), 11u);
            EXPECT_EQ(std::count(levels.begin(), levels.begin() + 5, 2), c.activeLevels) << c.cards;
            EXPECT_EQ(std::count(levels.begin() + 5, levels.end(), 2), c.inactiveLevels) << c.cards;
        }
    }
}

TEST_F(UserDataWrapperRobosTest, ALevelLimitCopiesTheRoboAndLeavesTheOwnedOne)
{
    const auto strong = model.own(1, 140, 30);
    model.putInDeck(0, 0, 1);
    const auto battle = user.generateBattleDeckData(0, 20);
    ASSERT_EQ(battle->robos->size(), 1u);
    // Lowering the level on the owned record would cost the player real levels, so the battle gets
    // a copy at level 20.
    EXPECT_NE((*battle->robos)[0], strong);
    EXPECT_EQ((*battle->robos)[0]->level, 20);
    EXPECT_EQ(strong->level, 30);
    // A limit above the robo's level needs no change, and the battle shares the owned record
    // itself.
    EXPECT_EQ((*user.generateBattleDeckData(0, 40)->robos)[0], strong);
}

} // namespace

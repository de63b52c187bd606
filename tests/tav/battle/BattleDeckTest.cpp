// The draw pile: the server's order, the combine count of each draw, and where the supporter's card
// goes.
#include "support/ModelFixture.h"

#include "tav/battle/BattleDeck.h"
#include "tav/battle/field/BattleRandom.h"
#include "tav/data/compati/RuleDef.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using tav::BattleDeck;

namespace {

// Builds a deck of three robos, ids 10, 20 and 30 under keys 1 to 3, whose order runs through them
// in turn while the combine levels alternate. Five draws give indices 0, 1, 2, 0, 1 with levels 0,
// 1, 0, 1, 0, so a test can work out draw i without a table: robo 10 * (i % 3 + 1), combined i % 2
// times.
tav::BattleDeckData dealt(int draws)
{
    tav::BattleDeckData deck;
    deck.robos.emplace();
    for (int32_t i = 0; i < 3; ++i) {
        auto robo = std::make_shared<tav::RoboData>();
        robo->roboId = 10 * (i + 1);
        robo->uniqueKey = i + 1;
        deck.robos->push_back(robo);
    }
    deck.roboIndices.emplace();
    deck.roboCombineLevels.emplace();
    for (int i = 0; i < draws; ++i) {
        deck.roboIndices->push_back(i % 3);
        deck.roboCombineLevels->push_back(i % 2);
    }
    return deck;
}

// The leader's id 70 is none of the deck's ids, so a card with it can only be the supporter's.
// Level and grade are set to values the draw test reads back from that card.
std::shared_ptr<tav::UserProfileData> supporter(int8_t followState)
{
    auto profile = std::make_shared<tav::UserProfileData>();
    profile->leaderRoboId = 70;
    profile->leaderRoboLevel = 33;
    profile->leaderRoboEvolutionGrade = 2;
    profile->followState = followState;
    return profile;
}

// Replaces the whole flag list with n + 1 zeros before setting entry n, so a flag set by an
// earlier call is lost and every lower one is off.
void setRuleFlag(strelltest::ModelFixture& model, int32_t n, bool on)
{
    auto& flags = model.rule().ruleFlags;
    flags.emplace(size_t(n) + 1, 0);
    (*flags)[size_t(n)] = on ? 1 : 0;
}

// The position of the supporter's card in the order; -1 without one.
int32_t supporterAt(const BattleDeck& deck)
{
    const auto it = std::find(deck.roboIndices.begin(), deck.roboIndices.end(), BattleDeck::SUPPORTER_INDEX);
    return it == deck.roboIndices.end() ? -1 : int32_t(it - deck.roboIndices.begin());
}

} // namespace

// With five draws no card is added. With six it can only follow them, at place 6, and is then the
// last. From seven on one of the server's draws stays behind it: 20 draws make 21 entries, and the
// highest place is 19, or 11 with the window flag on.
TEST(BattleDeck, TheSupportersCardComesAfterTheFirstSixDrawsAndNeverLast)
{
    struct Case {
        int draws;
        bool windowFlag;
        int32_t lowest, highest;
    };
    for (const Case& c : {Case{5, false, -1, -1}, Case{6, false, 6, 6}, Case{7, false, 6, 6}, Case{7, true, 6, 6},
                          Case{20, true, 6, 11}, Case{20, false, 6, 19}}) {
        strelltest::ModelFixture model;
        setRuleFlag(model, BattleDeck::RULEFLAG_SUPPORTER_IN_WINDOW, c.windowFlag);
        std::set<int32_t> seen;
        // The widest case has 14 places, 6 to 19, so 400 seeds leave ample room for each to turn
        // up. The seeds are fixed, so a run that passes once passes again.
        for (uint64_t seed = 1; seed <= 400; ++seed) {
            tav::BattleRandom random(seed);
            BattleDeck deck;
            deck.setup(dealt(c.draws), supporter(1), random);
            const int32_t at = supporterAt(deck);
            seen.insert(at);
            // Seven draws and the supporter make eight entries, so the place must be below 7. Six
            // draws get no such margin, because there the card does stand at the end.
            if (at >= 0)
                ASSERT_LT(at, int32_t(deck.roboIndices.size()) - (c.draws > 6 ? 1 : 0)) << c.draws;
            // The two lists are read side by side, so the supporter's card needs an entry in both;
            // otherwise the combines of all draws after it would shift by one.
            ASSERT_EQ(deck.roboIndices.size(), deck.roboCombineLevels.size());
        }
        EXPECT_EQ(*seen.begin(), c.lowest) << c.draws << " draws";
        EXPECT_EQ(*seen.rbegin(), c.highest) << c.draws << " draws";
        // Every place of the window is reached by some seed.
        EXPECT_EQ(int32_t(seen.size()), c.lowest < 0 ? 1 : c.highest - c.lowest + 1) << c.draws << " draws";
    }
}

TEST(BattleDeck, TheSameSeedPutsTheSupporterInTheSamePlace)
{
    strelltest::ModelFixture model;
    std::vector<int32_t> places;
    for (int run = 0; run < 2; ++run) {
        // Made anew in each run: one generator shared by both would go on along its stream and
        // could give the second deck another place.
        tav::BattleRandom random(77);
        BattleDeck deck;
        deck.setup(dealt(20), supporter(3), random);
        places.push_back(supporterAt(deck));
    }
    EXPECT_EQ(places[0], places[1]);
}

TEST(BattleDeck, DrawsComeInTheServersOrderWithTheirCombinesThenThePileIsExhausted)
{
    strelltest::ModelFixture model;
    for (const int8_t follow : {int8_t(1), int8_t(2), int8_t(3)}) {
        tav::BattleRandom random(5);
        BattleDeck deck;
        // Six draws leave the supporter only place 6, so the expectations below hold whatever the
        // seed.
        deck.setup(dealt(6), supporter(follow), random);
        EXPECT_EQ(deck.getNumRestRobos(), 7);
        EXPECT_EQ(deck.getLeaderRobo()->roboId, 10);
        for (int i = 0; i < 6; ++i) {
            const auto draw = deck.nextRobo();
            ASSERT_TRUE(draw);
            EXPECT_EQ(draw->robo->roboId, 10 * (i % 3 + 1));
            EXPECT_EQ(draw->numCombines, i % 2);
        }
        // Looks up a position in the whole order, not one counted from the next draw: 6 is the
        // supporter's card, after six draws already taken.
        EXPECT_TRUE(deck.getRobo(6));
        EXPECT_EQ(deck.getNumRestRobos(), 1) << "a look ahead takes nothing";
        const auto card = deck.nextRobo();
        ASSERT_TRUE(card);
        // The key -1 tells the supporter's robo from the deck's own, whose keys here start at 1.
        EXPECT_EQ(card->robo->uniqueKey, -1);
        EXPECT_EQ(card->robo->roboId, 70);
        EXPECT_EQ(card->robo->level, 33);
        EXPECT_EQ(card->robo->evolutionGrade, 2);
        EXPECT_EQ(card->numCombines, follow == 3 ? 1 : 0) << "a mutual follower comes combined once";
        EXPECT_FALSE(deck.nextRobo());
        EXPECT_EQ(deck.getNumRestRobos(), 0);
    }
}

TEST(BattleDeck, ASecondSetupDealsAgainFromTheFirstDrawWithoutAnEarlierSupporter)
{
    strelltest::ModelFixture model;
    tav::BattleRandom random(9);
    BattleDeck deck;
    deck.setup(dealt(8), supporter(1), random);
    // Moves the draw count off zero, so that the check after the second setup shows a real reset.
    deck.nextRobo();
    deck.setup(dealt(4), nullptr, random);
    EXPECT_EQ(deck.roboAppearanceCount, 0);
    EXPECT_EQ(supporterAt(deck), -1);
    EXPECT_FALSE(deck.supporterRobo);
    EXPECT_EQ(deck.getNumRestRobos(), 4);
}

TEST(BattleDeck, AnOrderNamingNoRoboOfTheDeckDrawsNothingThere)
{
    strelltest::ModelFixture model;
    auto deckData = dealt(3);
    (*deckData.roboIndices)[1] = 9;
    tav::BattleRandom random(1);
    BattleDeck deck;
    deck.setup(deckData, nullptr, random);
    // The order now reads 0, 9, 2 over three robos. Only the position with the bad index is empty;
    // the one before it still draws. Positions -1 and 3 lie outside the order itself.
    EXPECT_TRUE(deck.getRobo(0));
    EXPECT_FALSE(deck.getRobo(1));
    EXPECT_FALSE(deck.getRobo(-1));
    EXPECT_FALSE(deck.getRobo(3));
}

// What the garage does with the server's answer to the deck set: each value names deck v / 8 and
// slot v % 8 to empty; values that name no deck or no slot change nothing.
#include "support/ShowRig.h"

#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/DeckData.h"
#include "tav/data/compati/Value.h"
#include "tav/garage/GarageGameState.h"

#include <gtest/gtest.h>

using tav::GarageGameState;
using tav::UserDataWrapper;
using tav::Value;

TEST(GarageGameState, TheDeckSetsAnswerEmptiesTheSlotsItNames)
{
    struct Case {
        Value reply;
        std::vector<std::pair<int, int>> emptied;
    };
    auto ints = [](std::vector<double> values) {
        Value::List list;
        for (double v : values)
            list.push_back(Value::number(v));
        return Value::list(std::move(list));
    };
    const Case cases[] = {
        {ints({9, 18}), {{1, 1}, {2, 2}}},
        {ints({0}), {{0, 0}}},
        {ints({}), {}},
        {Value(), {}},
        // Past the four decks, below zero, or past a deck's slots as the server might send them.
        {ints({-1, 32, 400}), {}},
    };
    for (const Case& c : cases) {
        strelltest::ShowRig rig;
        rig.addRobo(100);
        rig.model().ranks().maxRobosInDeck = strelltest::steps({{0, 8}});
        rig.login();
        for (int key = 1; key <= 8; ++key)
            rig.own(key, 100);
        for (int deck = 0; deck < 4; ++deck)
            for (int slot = 0; slot < 3; ++slot)
                rig.putInDeck(deck, slot, 1 + (deck + slot) % 8);
        GarageGameState::clearSlots(c.reply);
        auto& model = UserDataWrapper::wrapper;
        for (int deck = 0; deck < 4; ++deck)
            for (int slot = 0; slot < 3; ++slot) {
                const bool emptied = std::count(c.emptied.begin(), c.emptied.end(), std::make_pair(deck, slot)) > 0;
                const int32_t key = (*model.getDeck(0, deck)->robos)[size_t(slot)];
                EXPECT_EQ(key == 0, emptied) << "deck " << deck << " slot " << slot;
            }
    }
}

// The robo-collection achievements by the robos owned: each band unlocks its own and every lower
// one, highest first; the first band ends at 30, so 31 opens the second.
TEST(GarageGameState, TheRobosOwnedUnlockTheirCollectionAchievementsHighestFirst)
{
    const std::pair<int32_t, std::vector<std::string>> cases[] = {
        {0, {}},
        {15, {}},
        {16, {"robocollect_01"}},
        {30, {"robocollect_01"}},
        {31, {"robocollect_02", "robocollect_01"}},
        {49, {"robocollect_02", "robocollect_01"}},
        {50, {"robocollect_03", "robocollect_02", "robocollect_01"}},
        {80, {"robocollect_04", "robocollect_03", "robocollect_02", "robocollect_01"}},
        {119, {"robocollect_04", "robocollect_03", "robocollect_02", "robocollect_01"}},
        {120, {"robocollect_05", "robocollect_04", "robocollect_03", "robocollect_02", "robocollect_01"}},
    };
    for (const auto& [owned, keys] : cases)
        EXPECT_EQ(GarageGameState::roboNumAchievements(owned), keys) << owned << " robos";
}

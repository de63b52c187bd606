// The slot rules of deck editing and the letters of duplicate cards.
#include "tav/data/DeckDataWrapper.h"

#include "tav/data/UserDataWrapper.h"

#include "support/ModelFixture.h"

#include <gtest/gtest.h>

using strelltest::steps;
using tav::DeckDataWrapper;
using tav::UserDataWrapper;

namespace {

// The deck is fetched only after login and after the cards are owned. Every test therefore starts
// with an empty deck 0, five cards of definition 140 (keys 1 to 5) and key 9, whose definition has
// organizeDisabled set.
class DeckDataWrapperTest : public ::testing::Test {
protected:
    DeckDataWrapperTest()
    {
        model.addRobo(140);
        model.addRobo(141).organizeDisabled = true;
        model.login();
        // Three usable slots.
        model.ranks().maxRobosInDeck = steps({{0, 3}});
        // These five share one robo definition and can still sit in a deck together, so a refused
        // duplicate means a repeated key, not a repeated roboId.
        for (int32_t key = 1; key <= 5; ++key)
            model.own(key, 140);
        model.own(9, 141);
        deck = UserDataWrapper::wrapper.getDeckWrapper(0);
    }

    // Exposes the raw slot vector, where 0 marks an empty slot, so tests can check positions as
    // well as counts.
    const std::vector<int32_t>& slots() const { return *deck->data->robos; }

    strelltest::ModelFixture model;
    std::shared_ptr<DeckDataWrapper> deck;
};

TEST_F(DeckDataWrapperTest, AddingFillsOnlyUsableSlotsAndRefusesDuplicatesAndUnorganizableRobos)
{
    EXPECT_EQ(deck->size(), 3);
    EXPECT_TRUE(deck->addRoboKey(1));
    EXPECT_FALSE(deck->addRoboKey(1));
    // Key 9 is owned but its definition bars it from decks, whereas key 77 was never given to the
    // player.
    EXPECT_FALSE(deck->addRoboKey(9));
    EXPECT_FALSE(deck->addRoboKey(77));
    EXPECT_TRUE(deck->addRoboKey(2));
    EXPECT_TRUE(deck->addRoboKey(3));
    // Every usable slot is filled; the slots beyond them stay out of reach.
    EXPECT_FALSE(deck->addRoboKey(4));
    // Naming a slot overwrites what it holds: key 4 takes slot 1 from key 2, even though the deck
    // is full.
    EXPECT_TRUE(deck->addRoboKey(4, 1));
    EXPECT_EQ(slots(), (std::vector<int32_t>{1, 4, 3, 0, 0, 0, 0, 0}));
    // Usable indexes are 0 to 2, so 3 is the first one refused, although the vector has eight
    // entries.
    EXPECT_FALSE(deck->addRoboKey(5, 3));
    EXPECT_FALSE(deck->addRoboKey(5, -2));
    EXPECT_EQ(deck->countRobos(), 3);
    EXPECT_EQ(deck->getRobos().size(), 3u);
}

TEST_F(DeckDataWrapperTest, MovingAndRemoving)
{
    deck->addRoboKey(1);
    deck->addRoboKey(2);
    // Key 1 already sits in slot 0, so moving it there changes nothing and reports false. Key 7 is
    // not in the deck, and slot 3 is not usable.
    EXPECT_FALSE(deck->replaceRoboKey(1, 0));
    EXPECT_FALSE(deck->replaceRoboKey(7, 2));
    EXPECT_FALSE(deck->replaceRoboKey(1, 3));
    EXPECT_TRUE(deck->replaceRoboKey(1, 2));
    EXPECT_EQ(slots(), (std::vector<int32_t>{0, 2, 1, 0, 0, 0, 0, 0}));
    // Slot 2 is occupied by key 1 here, so the two cards swap: key 1 goes back to slot 1, which
    // key 2 leaves.
    EXPECT_TRUE(deck->replaceRoboKey(2, 2));
    EXPECT_EQ(slots(), (std::vector<int32_t>{0, 1, 2, 0, 0, 0, 0, 0}));

    EXPECT_FALSE(deck->removeRoboIdx(0));
    EXPECT_FALSE(deck->removeRoboIdx(3));
    EXPECT_TRUE(deck->removeRoboIdx(1));
    // Key 1 went with slot 1 on the line before, so removing it by key finds nothing.
    EXPECT_FALSE(deck->removeRoboKey(1));
    EXPECT_TRUE(deck->removeRoboKey(2));
    EXPECT_EQ(deck->countRobos(), 0);
    // An index past the eight stored entries reads as an empty slot instead of failing.
    EXPECT_EQ(deck->getRoboKey(12), 0);
    EXPECT_EQ(deck->getRobo(0), nullptr);
}

TEST_F(DeckDataWrapperTest, DuplicateCardsAreLetteredByIdentity)
{
    const auto a = UserDataWrapper::wrapper.getRobo(1);
    const auto b = UserDataWrapper::wrapper.getRobo(2);
    const auto c = UserDataWrapper::wrapper.getRobo(3);
    const auto lone = std::make_shared<tav::RoboData>();
    lone->roboId = 55;
    const std::vector<std::shared_ptr<tav::RoboData>> robos = {a, b, lone, c};
    // The index counts only cards with the same roboId, so c gets 2 although it stands at position
    // 3 in the list. A card without a twin gets -1, not 0.
    EXPECT_EQ(DeckDataWrapper::getSameCardIndex(*a, robos), 0);
    EXPECT_EQ(DeckDataWrapper::getSameCardIndex(*b, robos), 1);
    EXPECT_EQ(DeckDataWrapper::getSameCardIndex(*c, robos), 2);
    EXPECT_EQ(DeckDataWrapper::getSameCardIndex(*lone, robos), -1);
    // Equal fields are not the same card.
    const tav::RoboData copy = *a;
    EXPECT_EQ(DeckDataWrapper::getSameCardIndex(copy, robos), -1);

    deck->addRoboKey(1);
    deck->addRoboKey(2);
    EXPECT_EQ(deck->getSameCardIndexByRoboData(*b), 1);
}

} // namespace

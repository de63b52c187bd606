// The card list's orders: each comparator's keys and tie-breaks over a table of robos (names by
// UTF-16 units, so "B" before "a" and a character beyond the BMP before a full-width one), each
// descending order the reverse of its ascending one; and the tabs, which flip the active order and
// start another descending, with the choice kept in the local record.
#include "support/UiRig.h"

#include "tav/data/DataStorage.h"
#include "tav/data/LocalData.h"
#include "tav/data/RoboDataWrapper.h"
#include "tav/data/compati/RoboData.h"
#include "tav/garage/CardListSortContainer.h"
#include "tav/garage/StockCardSpriteData.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/SortButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

using tav::CardListSortContainer;
using tav::StockCardSpriteData;

namespace {

// Gives each test seven owned robos of five kinds and a fresh local record. The values overlap on
// purpose, so that sorting by one key leaves ties for the later keys to settle. The order test
// passes comparators to sorted() and compares the resulting keys, while the tab test drives the
// tabs on the screen and watches the local record.
struct CardListSortContainerTest : ::testing::Test {
    void SetUp() override
    {
        struct Kind {
            int32_t id;
            const char* name;
            int16_t cost;
            int8_t rarity;
        };
        // Kinds 1 and 3 share a name but not a cost, and kinds 1 and 2 share a cost but not a
        // name. The last two names tell UTF-16 order from byte order: the surrogate pair of
        // U+1D538 starts with D835, below FF5A, although its UTF-8 bytes compare higher.
        for (const Kind& kind : {Kind{1, "Beta", 5, 1}, Kind{2, "alpha", 5, 2}, Kind{3, "Beta", 3, 0},
                                 Kind{4, "\xF0\x9D\x94\xB8", 7, 4}, Kind{5, "\xEF\xBD\x9A", 1, 3}}) {
            auto& def = rig.addRobo(kind.id, kind.rarity);
            def.name = kind.name;
            def.cost = kind.cost;
        }
        struct Owned {
            int32_t key, roboId, level;
            double acquired;
        };
        // Keys 3 and 4 agree in kind, level and time, so the unique key alone separates them. Key
        // 1 differs from them just by its later time.
        for (const Owned& o : {Owned{1, 1, 10, 300}, Owned{2, 2, 10, 100}, Owned{3, 1, 10, 100}, Owned{4, 1, 10, 100},
                               Owned{5, 3, 2, 200}, Owned{6, 4, 1, 400}, Owned{7, 5, 5, 50}}) {
            auto record = std::make_shared<tav::RoboData>();
            record->uniqueKey = o.key;
            record->roboId = o.roboId;
            record->level = o.level;
            record->acquiredTime = o.acquired;
            auto data = std::make_shared<StockCardSpriteData>(nullptr, nullptr, nullptr, false);
            data->init(record, false);
            cards.push_back(data);
        }
        tav::DataStorage::makeLocalData();
    }

    std::vector<int32_t> sorted(CardListSortContainer::Comparator comparator)
    {
        auto list = cards;
        // Shuffling keeps the input order from hiding a missing tie-break, and the fixed seed
        // makes a failure repeatable.
        std::shuffle(list.begin(), list.end(), std::mt19937(7));
        // The comparators are three-way, so a negative result becomes the less-than that std::sort
        // needs.
        std::sort(list.begin(), list.end(), [&](const auto& a, const auto& b) { return comparator(*a, *b) < 0; });
        std::vector<int32_t> keys;
        for (const auto& card : list)
            keys.push_back(card->robodata->uniqueKey());
        return keys;
    }

    strelltest::UiRig rig;
    std::vector<std::shared_ptr<StockCardSpriteData>> cards;
};

TEST_F(CardListSortContainerTest, EachOrderSortsByItsKeyThenTheWholeNameOrderEndingOnTheKey)
{
    struct Case {
        int type;
        std::vector<int32_t> ascending;
    };
    // Cost as an example: 7 costs 1 and 5 costs 3, then four robos tie at 5. Among those "Beta"
    // comes first, with 3 and 4 acquired at 100 and 1 at 300, then "alpha" with 2. Robo 6 at cost
    // 7 ends the list.
    const Case cases[] = {
        // Same name: by acquisition, then key; "Beta" < "alpha" < U+1D538 < U+FF5A.
        {CardListSortContainer::SORT_TYPE_NAME, {3, 4, 5, 1, 2, 6, 7}},
        {CardListSortContainer::SORT_TYPE_COST, {7, 5, 3, 4, 1, 2, 6}},
        {CardListSortContainer::SORT_TYPE_LEVEL, {6, 5, 7, 3, 4, 1, 2}},
        // Rarity, not the owned robo's grade.
        {CardListSortContainer::SORT_TYPE_GRADE, {5, 3, 4, 1, 2, 7, 6}},
        {CardListSortContainer::SORT_TYPE_NEW, {7, 3, 4, 2, 5, 1, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(sorted(CardListSortContainer::comparator(c.type, false)), c.ascending);
        // Tie-breaks turn round as well, so cost descending is 6, 2, 1, 4, 3, 5, 7.
        auto descending = c.ascending;
        std::reverse(descending.begin(), descending.end());
        EXPECT_EQ(sorted(CardListSortContainer::comparator(c.type, true)), descending);
    }
    // Zero is allowed just for a card against itself. Two different cards comparing equal would
    // leave their order to std::sort and break the exact reversal above.
    for (const auto& a : cards)
        for (const auto& b : cards)
            for (int type = 0; type < CardListSortContainer::SORT_TYPES; ++type)
                EXPECT_EQ(CardListSortContainer::comparator(type, false)(*a, *b) == 0, a == b) << "a total order";
}

TEST_F(CardListSortContainerTest, TheActiveTabFlipsAnotherStartsDescendingAndTheRecordKeepsTheChoice)
{
    rig.startScreen();
    tav::CommonUIDesc::init();
    // Held by reference, so the value the tabs store after a tap shows up here.
    auto& local = *tav::DataStorage::getLocalData();
    EXPECT_EQ(local.cardListSortIndex, 0) << "a fresh record: cost, descending";

    std::vector<std::pair<CardListSortContainer::Comparator, bool>> calls;
    auto tabs = std::make_shared<CardListSortContainer>();
    rig.screen->add(tabs);
    // The handler is called during setup with the stored order and true, then with false for taps.
    tabs->setup([&](CardListSortContainer::Comparator c, bool fromInit) { calls.emplace_back(c, fromInit); });
    rig.frame();
    ASSERT_EQ(tabs->tabs().size(), 5u);
    EXPECT_DOUBLE_EQ(tabs->tabs()[4]->x, 4 * 160);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, &CardListSortContainer::sortHandlerCostDescending);
    EXPECT_TRUE(calls[0].second);
    // Here disabled marks a tab that isn't the active one; such a tab still takes taps, as the
    // steps below show.
    EXPECT_FALSE(tabs->tabs()[0]->disabled);
    EXPECT_TRUE(tabs->tabs()[0]->descending);

    struct Step {
        int tab;
        CardListSortContainer::Comparator expected;
        int stored;
    };
    // The stored number is the tab's type plus 128 when ascending, so name ascending is 129. The
    // steps run in sequence, since the result of a tap depends on the tab and direction left by
    // the one before.
    const Step steps[] = {
        {0, &CardListSortContainer::sortHandlerCostAscending, 128},
        {0, &CardListSortContainer::sortHandlerCostDescending, 0},
        {0, &CardListSortContainer::sortHandlerCostAscending, 128},
        {1, &CardListSortContainer::sortHandlerNameDescending, 1},
        {1, &CardListSortContainer::sortHandlerNameAscending, 129},
        {4, &CardListSortContainer::sortHandlerNewDescending, 4},
    };
    for (const Step& step : steps) {
        // Cleared so that the count below proves one call per tap.
        calls.clear();
        rig.tap(*tabs->tabs()[size_t(step.tab)]);
        rig.frame();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].first, step.expected) << "tab " << step.tab;
        EXPECT_FALSE(calls[0].second);
        EXPECT_EQ(local.cardListSortIndex, step.stored);
        for (const auto& tab : tabs->tabs())
            EXPECT_EQ(tab->disabled, tab->index != step.tab);
    }
    // Tab 1 was ascending when tab 4 was tapped.
    EXPECT_TRUE(tabs->tabs()[1]->descending) << "a tab left behind goes back to descending";

    // A stored type that names no tab sorts by cost, in the stored direction, with no tab active.
    local.cardListSortIndex = 128 | 9;
    // Type 9 lies beyond the five tabs and falls back to cost, while the 128 bit still selects
    // ascending.
    EXPECT_EQ(CardListSortContainer::getCurrentSortHandler(), &CardListSortContainer::sortHandlerCostAscending);
    auto again = std::make_shared<CardListSortContainer>();
    // An empty handler is passed here, so this setup has to work without one.
    again->setup({});
    for (const auto& tab : again->tabs())
        EXPECT_TRUE(tab->disabled);
}

} // namespace

// The card list: pages of the rule's size between two page buttons that wrap around, the next or
// previous robo for the detail screen across page ends, and the marks and locks the owner's
// answers give each card.
#include "support/ShowRig.h"

#include "tav/data/DataStorage.h"
#include "tav/data/RoboDataWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/garage/CardListContainer.h"
#include "tav/garage/CardListSortContainer.h"
#include "tav/garage/StockCardSprite.h"
#include "tav/ui/CommonUIDesc.h"

#include "zokr/ZoGroup.h"

#include <gtest/gtest.h>

#include <set>

using tav::CardListContainer;
using tav::CardListSortContainer;

namespace {

// Builds a logged-in player owning robos with keys 1 to owned and a card list that sorts them,
// then runs frames until the list has loaded, so a test starts on a settled first page. The list
// asks the owner's answers about a key and reports page changes through a callback; both lambdas
// hold this struct's address, so a List is built in place and not copied or moved. Tests change
// organized or turn pages, run frames, then read the result through pageKeys and cardOf.
struct List {
    explicit List(int owned, int pageSize = 3)
    {
        rig.addRobo(100);
        rig.model().rule().maxShowCardNum = pageSize;
        rig.login();
        // The key doubles as the last argument, the level, so the level order used below is also
        // key order. With owned at 0 nothing is added and the list starts empty.
        for (int key = 1; key <= owned; ++key)
            rig.own(key, 100, key);
        rig.startScreen();
        tav::CommonUIDesc::init();
        tav::DataStorage::makeLocalData();
        list = std::make_shared<CardListContainer>(light, over, nullptr, 0, 0, false, false,
                                                   [this](int index, int last) { pages.emplace_back(index, last); });
        CardListContainer::Answers answers;
        // The set is read at call time, so a test can assign a new one and see it after
        // refreshCard.
        answers.isOrganized = [this](int32_t key) { return organized.count(key) > 0; };
        // The same function serves both answers, so a robo in the deck is also locked against
        // dragging.
        answers.cardDragDisabled = answers.isOrganized;
        answers.isFavorite = [](int32_t key) { return key == 2; };
        // Key 3 answers 0 and gets the target mark, key 4 answers 1 and gets the material mark,
        // and -1 gives neither.
        answers.combineUsed = [](int32_t key) { return key == 3 ? 0 : key == 4 ? 1 : -1; };
        // Level ascending: the keys in order.
        list->init(std::move(answers), CardListSortContainer::sortHandlerLevelAscending);
        rig.screen->add(list);
        rig.screen->add(over);
        list->setup();
        // The cap of 300 frames makes a list that never loads fail its checks instead of hanging
        // the run.
        for (int frame = 0; frame < 300 && !list->isLoaded(); ++frame)
            rig.frames(1);
        rig.frames(2);
    }
    std::vector<int32_t> pageKeys() const
    {
        std::vector<int32_t> keys;
        for (const auto& card : list->pageCards())
            keys.push_back(card->robodata->uniqueKey());
        return keys;
    }
    strelltest::ShowRig rig;
    std::shared_ptr<zokr::ZoGroup> light = std::make_shared<zokr::ZoGroup>();
    std::shared_ptr<zokr::ZoGroup> over = std::make_shared<zokr::ZoGroup>();
    std::set<int32_t> organized{1};
    // Pairs of page index and last page index, newest at the back.
    std::vector<std::pair<int, int>> pages;
    std::shared_ptr<CardListContainer> list;
};

} // namespace

TEST(CardListContainer, PagesHoldTheRulesNumberOfCardsBetweenButtonsThatWrapAround)
{
    struct Case {
        int owned;
        int lastPage;
        std::vector<int32_t> firstPage;
    };
    // Page size is 3, so 3 robos fill page 0 exactly, 4 spill onto page 1 and 7 reach page 2. No
    // robos still counts as one empty page, with last index 0.
    const Case cases[] = {{0, 0, {}}, {3, 0, {1, 2, 3}}, {4, 1, {1, 2, 3}}, {7, 2, {1, 2, 3}}};
    for (const Case& c : cases) {
        List l(c.owned);
        EXPECT_EQ(l.list->getMaxPageNum(), c.lastPage) << c.owned << " robos";
        EXPECT_EQ(l.pageKeys(), c.firstPage) << c.owned << " robos";
        EXPECT_EQ(l.list->previousButton() != nullptr, c.lastPage > 0) << c.owned << " robos";
        // Calling back() on an empty vector is undefined, so the test stops here if no page was
        // reported.
        ASSERT_FALSE(l.pages.empty());
        EXPECT_EQ(l.pages.back(), std::make_pair(0, c.lastPage));
    }
    // The index is zero-based: 31 cards at 30 a page end on index 1, while exactly 30 leave no
    // empty second page.
    EXPECT_EQ(CardListContainer::lastPageIndex(31, 30), 1);
    EXPECT_EQ(CardListContainer::lastPageIndex(30, 30), 0);

    List l(7);
    l.list->movePage(true);
    l.rig.frames(2);
    EXPECT_EQ(l.list->getCurrentPageIndex(), 2) << "previous from the first page is the last";
    EXPECT_EQ(l.pageKeys(), std::vector<int32_t>({7}));
    l.list->movePage(false);
    l.rig.frames(2);
    EXPECT_EQ(l.list->getCurrentPageIndex(), 0) << "next from the last page is the first";
    EXPECT_EQ(l.list->getOffsetX(), CardListContainer::PAGE_BUTTON_WIDTH + CardListContainer::GAP);
}

TEST(CardListContainer, TheNextRoboCrossesPageEndsAndARoboOffThePageHasNone)
{
    List l(7);
    auto robo = [&](int32_t key) { return l.rig.wrap(tav::UserDataWrapper::wrapper.getRobo(key)); };
    // These calls share one list and depend on their order, since crossing a page end also turns
    // the shown page.
    EXPECT_EQ(l.list->chooseNextCard(*robo(1), false)->uniqueKey(), 2);
    EXPECT_EQ(l.list->chooseNextCard(*robo(5), false), nullptr) << "key 5 is on page 2";
    // Key 3 ends page 0, so the list turns to page 1 and returns its first card, 4, with no frames
    // run in between.
    EXPECT_EQ(l.list->chooseNextCard(*robo(3), false)->uniqueKey(), 4);
    EXPECT_EQ(l.list->getCurrentPageIndex(), 1);
    EXPECT_EQ(l.list->chooseNextCard(*robo(4), true)->uniqueKey(), 3);
    EXPECT_EQ(l.list->getCurrentPageIndex(), 0);
    EXPECT_EQ(l.list->chooseNextCard(*robo(1), true)->uniqueKey(), 7) << "before the first the last page's last";
}

TEST(CardListContainer, EachCardCarriesTheMarksAndLocksItsOwnerAnswers)
{
    // A page size of 4 puts all four robos on one page, where cardOf can find them.
    List l(4, 4);
    ASSERT_TRUE(l.list->isLoaded());
    struct Case {
        int32_t key;
        bool inDeck, dragDisabled, favorite, target, material;
    };
    const Case cases[] = {{1, true, true, false, false, false},
                          {2, false, false, true, false, false},
                          {3, false, false, false, true, false},
                          {4, false, false, false, false, true}};
    for (const Case& c : cases) {
        const auto card = l.list->cardOf(c.key);
        ASSERT_TRUE(card) << c.key;
        EXPECT_EQ(card->showsInDeckMark(), c.inDeck) << c.key;
        EXPECT_EQ(card->cardDragDisabled(), c.dragDisabled) << c.key;
        EXPECT_EQ(card->isFavorite(), c.favorite) << c.key;
        EXPECT_EQ(card->showsTargetMark(), c.target) << c.key;
        EXPECT_EQ(card->showsMaterialMark(), c.material) << c.key;
    }
    // The owner reports that robo 1 left the deck and 2 joined it.
    l.organized = {2};
    // Both keys are refreshed because the change touches two cards: one loses its mark and the
    // other gains it.
    l.list->refreshCard(1);
    l.list->refreshCard(2);
    EXPECT_FALSE(l.list->cardOf(1)->showsInDeckMark());
    EXPECT_TRUE(l.list->cardOf(2)->showsInDeckMark());
    EXPECT_TRUE(l.list->cardOf(2)->cardDragDisabled());

    l.list->removeCard(3, CardListSortContainer::sortHandlerLevelAscending);
    l.rig.frames(2);
    EXPECT_EQ(l.pageKeys(), std::vector<int32_t>({1, 2, 4}));
}

/*
 * Puts robo cards in order and keeps a row of sort tabs in step with the stored choice. The
 * comparators are built in layers: a sign from two keys, a chain of name, time and unique key, and
 * a leading key placed before that chain. A released tab changes the tabs, writes the choice to
 * the local record and then hands the matching comparator to the callback. Init takes the opposite
 * direction, from the record to the callback and the tabs, and writes nothing. The getters are
 * static and read the record at each call, so a list can ask for the current comparator without
 * holding the tabs.
 */
#include "tav/garage/CardListSortContainer.h"

#include "tav/data/DataStorage.h"
#include "tav/data/LocalData.h"
#include "tav/data/RoboDataWrapper.h"
#include "tav/garage/StockCardSpriteData.h"
#include "tav/ui/SortButton.h"

namespace tav {

namespace {

// Indexed by sort type, so the order must follow the SORT_TYPE constants: SORT_TYPE_GRADE is 3 and
// its caption stands at index 3.
constexpr const char* CAPTIONS[CardListSortContainer::SORT_TYPES] = {
    "garage.sort.energy", "garage.sort.name", "garage.sort.level", "garage.sort.grade", "garage.sort.new"};

template <class T> int order(const T& a, const T& b)
{
    // Needs only operator<, and avoids a subtraction that could overflow on far apart numbers. 3
    // against 7 gives -1.
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The name, then the time of acquisition, then the unique key: no two robos compare equal.
int byName(const StockCardSpriteData& a, const StockCardSpriteData& b)
{
    // A nonzero sign decides at once; 0 falls through to the next key.
    if (const int n = order(a.sortName(), b.sortName()))
        return n;
    if (const int t = order(a.robodata->getAcquiredTime(), b.robodata->getAcquiredTime()))
        return t;
    return order(a.robodata->uniqueKey(), b.robodata->uniqueKey());
}

int byNew(const StockCardSpriteData& a, const StockCardSpriteData& b)
{
    // Time leads here, so names matter only between robos acquired at the same time.
    if (const int t = order(a.robodata->getAcquiredTime(), b.robodata->getAcquiredTime()))
        return t;
    if (const int n = order(a.sortName(), b.sortName()))
        return n;
    return order(a.robodata->uniqueKey(), b.robodata->uniqueKey());
}

// A key of the robo, then the whole name order, all in one direction.
template <class Key> int byKey(const StockCardSpriteData& a, const StockCardSpriteData& b, Key key)
{
    // Both robodata pointers are dereferenced and must not be null. Costs 5 and 8 give -1 without
    // a look at the names; 5 and 5 go on to byName.
    if (const int k = order(key(*a.robodata), key(*b.robodata)))
        return k;
    return byName(a, b);
}

int cost(const RoboDataWrapper& robo) { return robo.getCost(); }
int level(const RoboDataWrapper& robo) { return robo.getLevel(); }
int rarity(const RoboDataWrapper& robo) { return robo.getRarity(); }

// May be null. Readers then fall back to cost, descending, and released simply stores nothing.
std::shared_ptr<LocalData> record() { return DataStorage::getLocalData(); }

} // namespace

CardListSortContainer::CardListSortContainer(double x, double y) : ZoGroup(x, y)
{
    width = WIDTH;
    height = HEIGHT;
}

void CardListSortContainer::setup(Callback callback)
{
    // Appends to tabs_ without clearing it, so it is meant to run once per container. The lambda
    // holds a bare this, so a tab must not be released after the container is gone.
    for (int type = 0; type < SORT_TYPES; ++type) {
        auto tab = std::make_shared<SortButton>(type, type * (SortButton::WIDTH + TAB_GAP), 0, CAPTIONS[type], true,
                                                [this](SortButton& pressed) { released(pressed); });
        tabs_.push_back(tab);
        add(tab);
    }
    init(std::move(callback));
}

void CardListSortContainer::init(Callback callback)
{
    // Stored before its first call, and an empty callback is allowed. The list gets its comparator
    // before the tabs are marked.
    callback_ = std::move(callback);
    if (callback_)
        callback_(getCurrentSortHandler(), true);
    // A missing record counts as descending, as in getCurrentSortHandler, so the marked tab and
    // the comparator agree.
    const auto local = record();
    refresh(getCurrentSortHandlerType(), !local || local->isSortDescendingCardList());
}

void CardListSortContainer::refresh(int type, bool descending)
{
    for (const auto& tab : tabs_) {
        if (tab->index == type) {
            tab->enable();
            tab->descending = descending;
        } else {
            tab->disable();
            // Resets the arrow of a tab that loses the choice, so choosing it again starts
            // descending.
            tab->descending = true;
        }
        tab->refresh();
    }
}

void CardListSortContainer::released(SortButton& tab)
{
    // A disabled tab is just one that is not chosen, and its release still counts. Releasing the
    // level tab first selects it descending; a second release flips it to ascending.
    bool descending = true;
    if (!tab.disabled) {
        tab.descending = !tab.descending;
        tab.refresh();
        descending = tab.descending;
    } else {
        // Goes over all tabs, because the one chosen before must be switched off too.
        refresh(tab.index, true);
    }
    // Written before the callback runs, so a callback that asks getCurrentSortHandler already gets
    // the new choice.
    if (const auto local = record())
        local->setSortIndexCardList(descending, tab.index);
    if (callback_)
        callback_(comparator(tab.index, descending), false);
}

CardListSortContainer::Comparator CardListSortContainer::getCurrentSortHandler()
{
    const auto local = record();
    return comparator(getCurrentSortHandlerType(), !local || local->isSortDescendingCardList());
}

int CardListSortContainer::getCurrentSortHandlerType()
{
    const auto local = record();
    return local ? local->getSortIndexCardList() : SORT_TYPE_COST;
}

CardListSortContainer::Comparator CardListSortContainer::comparator(int type, bool descending)
{
    // Returns plain function pointers, so the result stays valid after the container is gone.
    switch (type) {
    case SORT_TYPE_NAME: return descending ? sortHandlerNameDescending : sortHandlerNameAscending;
    case SORT_TYPE_LEVEL: return descending ? sortHandlerLevelDescending : sortHandlerLevelAscending;
    case SORT_TYPE_GRADE: return descending ? sortHandlerGradeDescending : sortHandlerGradeAscending;
    case SORT_TYPE_NEW: return descending ? sortHandlerNewDescending : sortHandlerNewAscending;
    default: return descending ? sortHandlerCostDescending : sortHandlerCostAscending;
    }
}

int CardListSortContainer::sortHandlerCostAscending(const StockCardSpriteData& a, const StockCardSpriteData& b)
{
    return byKey(a, b, cost);
}

int CardListSortContainer::sortHandlerCostDescending(const StockCardSpriteData& a, const StockCardSpriteData& b)
{
    // Swapping the arguments reverses the tie-breakers as well, making this the exact mirror of
    // ascending. For costs 5 and 8 it compares 8 with 5 and returns 1, so the dearer robo comes
    // first.
    return byKey(b, a, cost);
}

int CardListSortContainer::sortHandlerNameAscending(const StockCardSpriteData& a, const StockCardSpriteData& b)
{
    return byName(a, b);
}

int CardListSortContainer::sortHandlerNameDescending(const StockCardSpriteData& a, const StockCardSpriteData& b)
{
    return byName(b, a);
}

int CardListSortContainer::sortHandlerLevelAscending(const StockCardSpriteData& a, const StockCardSpriteData& b)
{
    return byKey(a, b, level);
}

int CardListSortContainer::sortHandlerLevelDescending(const StockCardSpriteData& a, const StockCardSpriteData& b)
{
    return byKey(b, a, level);
}

int CardListSortContainer::sortHandlerGradeAscending(const StockCardSpriteData& a, const StockCardSpriteData& b)
{
    return byKey(a, b, rarity);
}

int CardListSortContainer::sortHandlerGradeDescending(const StockCardSpriteData& a, const StockCardSpriteData& b)
{
    return byKey(b, a, rarity);
}

int CardListSortContainer::sortHandlerNewAscending(const StockCardSpriteData& a, const StockCardSpriteData& b)
{
    return byNew(a, b);
}

int CardListSortContainer::sortHandlerNewDescending(const StockCardSpriteData& a, const StockCardSpriteData& b)
{
    // The latest acquisition comes first; among equal times the names run backwards too.
    return byNew(b, a);
}

} // namespace tav

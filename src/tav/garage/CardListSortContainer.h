// The sort tabs over the card list of the garage and the combine screen: cost, name, level, grade
// (rarity) or newest, each ascending or descending. The choice lives in the local record, so both
// screens and later visits open in the same order; the tabs also supply the comparators the card
// list sorts with, each a total order that ends on the unique key.
#pragma once

#include "zokr/ZoGroup.h"

#include <functional>
#include <memory>
#include <vector>

namespace tav {

class SortButton;
class StockCardSpriteData;

class CardListSortContainer : public zokr::ZoGroup {
public:
    static constexpr int SORT_TYPE_COST = 0;
    static constexpr int SORT_TYPE_NAME = 1;
    static constexpr int SORT_TYPE_LEVEL = 2;
    static constexpr int SORT_TYPE_GRADE = 3;
    static constexpr int SORT_TYPE_NEW = 4;
    static constexpr int SORT_TYPES = 5;
    static constexpr int WIDTH = 790;
    static constexpr int HEIGHT = 45;
    static constexpr int TAB_GAP = 10;

    // -1, 0 or 1, as a before, equal to or after b.
    using Comparator = int (*)(const StockCardSpriteData& a, const StockCardSpriteData& b);
    // The comparator and whether the call comes from init (which changes nothing in the list).
    using Callback = std::function<void(Comparator comparator, bool fromInit)>;

    explicit CardListSortContainer(double x = 0, double y = 0);

    // Builds the five tabs, then init.
    void setup(Callback callback);
    // Hands the stored choice's comparator to the callback and marks the stored choice.
    void init(Callback callback);
    // The tab of that type active with that direction, every other inactive and descending.
    void refresh(int type, bool descending = true);

    // The stored choice's comparator; a type outside 0 to 4 sorts by cost.
    static Comparator getCurrentSortHandler();
    static int getCurrentSortHandlerType();
    static Comparator comparator(int type, bool descending);

    static int sortHandlerCostAscending(const StockCardSpriteData& a, const StockCardSpriteData& b);
    static int sortHandlerCostDescending(const StockCardSpriteData& a, const StockCardSpriteData& b);
    static int sortHandlerNameAscending(const StockCardSpriteData& a, const StockCardSpriteData& b);
    static int sortHandlerNameDescending(const StockCardSpriteData& a, const StockCardSpriteData& b);
    static int sortHandlerLevelAscending(const StockCardSpriteData& a, const StockCardSpriteData& b);
    static int sortHandlerLevelDescending(const StockCardSpriteData& a, const StockCardSpriteData& b);
    static int sortHandlerGradeAscending(const StockCardSpriteData& a, const StockCardSpriteData& b);
    static int sortHandlerGradeDescending(const StockCardSpriteData& a, const StockCardSpriteData& b);
    static int sortHandlerNewAscending(const StockCardSpriteData& a, const StockCardSpriteData& b);
    static int sortHandlerNewDescending(const StockCardSpriteData& a, const StockCardSpriteData& b);

    const std::vector<std::shared_ptr<SortButton>>& tabs() const { return tabs_; }

private:
    void released(SortButton& tab);

    Callback callback_;
    std::vector<std::shared_ptr<SortButton>> tabs_;
};

} // namespace tav

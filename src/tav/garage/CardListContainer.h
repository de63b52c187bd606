// The band of owned robos along the bottom of the garage and the combine screen: every robo as a
// light record, sorted by the sort tabs' comparator, shown one page of cards at a time between two
// page buttons that wrap around. The owner answers for each robo whether its card may be dragged
// or tapped and which marks it carries; the list asks again whenever the owner reports a change.
#pragma once

#include "platform/app/CanvasSize.h"
#include "tav/garage/CardListSortContainer.h"
#include "tav/garage/StockCardSprite.h"
#include "tav/ui/SwipeableGroup.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tav {

class RoboDataWrapper;
class StockCardSpriteData;

class CardListContainer : public SwipeableGroup {
public:
    static constexpr int WIDTH = plat::CanvasSize::width;
    static constexpr int HEIGHT = 266;
    static constexpr int FIRST_X = 20;
    static constexpr int ITEM_Y = 80;
    static constexpr int GAP = 4;
    static constexpr int PAGE_BUTTON_WIDTH = 84;
    static constexpr double CHOSEN_CARD_X = 108;

    using KeyTest = std::function<bool(int32_t key)>;
    using KeyValue = std::function<int(int32_t key)>;
    using PageCallback = std::function<void(int index, int lastIndex)>;
    using Comparator = CardListSortContainer::Comparator;

    struct Answers {
        StockCardSprite::ClickCallback clicked;
        KeyTest cardDragDisabled;
        KeyTest cardClickDisabled;
        KeyTest isOrganized;
        KeyTest enableOrganize;
        KeyTest isFavorite;
        KeyValue combineUsed;
        StockCardSprite::DragFinishedCallback dragFinished;
    };

    CardListContainer(std::shared_ptr<zokr::ZoGroup> lightGroup, std::shared_ptr<zokr::ZoGroup> lightOverGroup,
                      std::shared_ptr<zokr::ZoGroup> evoInfoGroup, double x = 0, double y = 0, bool dark = false,
                      bool reinforcement = false, PageCallback pageCallback = {});

    void init(Answers answers, Comparator comparator);
    void setup();
    void movePage(bool previous, bool autoMove = false, std::function<void()> callback = {}, bool first = false,
                  int offset = 0);
    void sortCardSprites(Comparator comparator, int offset = 0, bool force = false);
    void addCard(int32_t key, std::shared_ptr<zokr::ZoGroup> lightGroup, std::shared_ptr<zokr::ZoGroup> lightOverGroup,
                 bool reinforcement, std::function<void()> callback = {});
    void removeCard(int32_t key, Comparator comparator);
    std::shared_ptr<RoboDataWrapper> chooseNextCard(const RoboDataWrapper& robo, bool previous);
    void refreshCard(int32_t key);
    void refreshCards(std::function<void()> callback = {});
    void reflash();
    void redrawCard(int32_t key);

    int getMaxPageNum() const { return maxPageNum_; }
    int getCurrentPageIndex() const { return currentPageIndex_; }
    int getOffsetX() const;
    int getScrollPosX();
    bool isLoaded() const override;
    std::shared_ptr<zokr::ZoEntity> getFirstAlive() const override;
    std::shared_ptr<zokr::ZoEntity> getLastAlive(const Filter& filter = {}) const override;
    void update() override;
    void dispose() override;

    // The cards of the current page, in order, and every robo's record in the current order.
    const std::vector<std::shared_ptr<StockCardSprite>>& pageCards() const { return cards_; }
    const std::vector<std::shared_ptr<StockCardSpriteData>>& sortedCardSprites() const { return sorted_; }
    const std::shared_ptr<zokr::ZoExtendedSprite>& previousButton() const { return previousButton_; }
    const std::shared_ptr<zokr::ZoExtendedSprite>& nextButton() const { return nextButton_; }
    int maxShowCardNum() const { return pageSize_; }
    std::shared_ptr<StockCardSprite> cardOf(int32_t key) const;
    // A page of `count` cards of `pageSize`: the index of the last page, 0 for none.
    static int lastPageIndex(int count, int pageSize);

private:
    void buildPage();
    void clearPage();
    std::shared_ptr<zokr::ZoExtendedSprite> pageButton(bool previous, int page);
    void answer(StockCardSprite& card) const;
    void sortAll(Comparator comparator);
    // What waited for the page to load, once it has.
    void applyWaiting();

    std::shared_ptr<zokr::ZoGroup> lightGroup_;
    std::shared_ptr<zokr::ZoGroup> lightOverGroup_;
    std::shared_ptr<zokr::ZoGroup> evoInfoGroup_;
    const bool dark_;
    PageCallback pageCallback_;
    Answers answers_;
    int pageSize_ = 30;
    int currentPageIndex_ = 0;
    int maxPageNum_ = 0;
    int appliedType_ = -1;
    bool appliedDescending_ = true;
    int rememberedScroll_ = 0;
    std::vector<std::shared_ptr<StockCardSpriteData>> sorted_;
    std::vector<std::shared_ptr<StockCardSprite>> cards_;
    std::shared_ptr<zokr::ZoExtendedSprite> previousButton_;
    std::shared_ptr<zokr::ZoExtendedSprite> nextButton_;
    // Waiting for the page to load: a move by that many pixels, a refresh and its callbacks.
    bool moveWaiting_ = false;
    int moveOffset_ = 0;
    bool refreshWaiting_ = false;
    std::vector<std::function<void()>> refreshCallbacks_;
    std::vector<int32_t> waitingKeys_;
    std::vector<std::function<void()>> sequenced_;
};

} // namespace tav

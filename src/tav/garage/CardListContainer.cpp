/*
 * Keeps a light record for each owned robo in sorted_ and builds real card sprites only for the
 * current page. The constructor collects the records, init() sorts them and builds the first page,
 * and setup() then asks for its refresh. Page turns and sorts rebuild the page through movePage(),
 * which discards the old cards. Card marks, callbacks and scroll moves wait until the page's cards
 * have loaded; update() keeps trying them through applyWaiting().
 */
#include "tav/garage/CardListContainer.h"

#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LocalData.h"
#include "tav/data/RoboDataWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RoboData.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/garage/StockCardSpriteData.h"
#include "tav/ui/CommonUIDesc.h"

#include "platform/bitmap/Matrix2D.h"
#include "zokr/Zo.h"

#include <algorithm>
#include <set>

namespace tav {

namespace gc = panelcanvas;

namespace {

constexpr int DEFAULT_PAGE_SIZE = 30;

int pageSizeOfRule()
{
    // A missing rule or a size that is not positive falls back to the default, so the page size is
    // at least 1.
    const auto rule = GameSetting::def ? GameSetting::def->rule : nullptr;
    return rule && rule->maxShowCardNum > 0 ? rule->maxShowCardNum : DEFAULT_PAGE_SIZE;
}

void appliedChoice(int& type, bool& descending)
{
    // Without local data the choice is by cost, descending.
    const auto local = DataStorage::getLocalData();
    type = local ? local->getSortIndexCardList() : CardListSortContainer::SORT_TYPE_COST;
    descending = local ? local->isSortDescendingCardList() : true;
}

} // namespace

int CardListContainer::lastPageIndex(int count, int pageSize)
{
    // Subtracting 1 first keeps a full page from opening an empty one: with 30 per page, 30 cards
    // give index 0 and 31 give index 1.
    return count <= 0 || pageSize <= 0 ? 0 : (count - 1) / pageSize;
}

CardListContainer::CardListContainer(std::shared_ptr<zokr::ZoGroup> lightGroup,
                                     std::shared_ptr<zokr::ZoGroup> lightOverGroup,
                                     std::shared_ptr<zokr::ZoGroup> evoInfoGroup, double x, double y, bool dark,
                                     bool reinforcement, PageCallback pageCallback)
    : SwipeableGroup(true)
    , lightGroup_(std::move(lightGroup))
    , lightOverGroup_(std::move(lightOverGroup))
    , evoInfoGroup_(std::move(evoInfoGroup))
    , dark_(dark)
    , pageCallback_(std::move(pageCallback))
    , pageSize_(pageSizeOfRule())
{
    this->x = x;
    this->y = y;
    width = WIDTH;
    height = HEIGHT;
    setSwipeRange(0, WIDTH, true);
    updateScrollBarAddTiming = false;
    auto& model = UserDataWrapper::wrapper;
    // Holds robo ids, not unique keys, so each owned copy of a reinforced robo is marked. It stays
    // empty unless the caller asked for reinforcement.
    std::set<int32_t> reinforced;
    if (reinforcement)
        for (const auto& [roboId, wrapper] : model.getReinforcedRoboWrappers(false, false))
            if (wrapper)
                reinforced.insert(roboId);
    if (model.data)
        for (const auto& [key, record] : model.data->roboMap) {
            if (!record)
                continue;
            auto data = std::make_shared<StockCardSpriteData>(lightGroup_, lightOverGroup_, evoInfoGroup_, dark_);
            data->init(record, reinforced.count(record->roboId) > 0);
            sorted_.push_back(std::move(data));
        }
    // The callback hears the page count already here, before any card sprite exists.
    maxPageNum_ = lastPageIndex(int(sorted_.size()), pageSize_);
    if (pageCallback_)
        pageCallback_(0, maxPageNum_);
}

void CardListContainer::sortAll(Comparator comparator)
{
    if (!comparator)
        return;
    // A negative result puts a before b. The stable sort leaves records that compare equal in
    // their previous order.
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [comparator](const auto& a, const auto& b) { return comparator(*a, *b) < 0; });
}

void CardListContainer::init(Answers answers, Comparator comparator)
{
    answers_ = std::move(answers);
    // Remembers the choice behind this order, so that sortCardSprites() can tell later whether it
    // changed.
    appliedChoice(appliedType_, appliedDescending_);
    sortAll(comparator);
    buildPage();
}

// An automatic move keeps the page index, and the first flag skips the rebuild because init() has
// already built the page. What remains is the page callback and the refresh.
void CardListContainer::setup() { movePage(true, true, {}, true); }

std::shared_ptr<zokr::ZoExtendedSprite> CardListContainer::pageButton(bool previous, int page)
{
    plat::Bitmap canvas = gc::frame("btn_matgreen3", 12, PAGE_BUTTON_WIDTH, StockCardSprite::HEIGHT);
    if (canvas.empty())
        canvas = plat::Bitmap(PAGE_BUTTON_WIDTH, StockCardSprite::HEIGHT, 0xFF2E8B3A);
    if (const auto arrow = CommonUIDesc::builtIn("cg_arrow4"); arrow && !arrow->bitmap.empty()) {
        const plat::Bitmap& a = arrow->bitmap;
        const double ax = (PAGE_BUTTON_WIDTH - a.width()) / 2.0;
        const double ay = StockCardSprite::HEIGHT / 2.0 - a.height() - 4;
        // The arrow is mirrored for the previous page. Flipping x sends the picture to the left of
        // its origin, so it is shifted by its own width to cover the same area as the unflipped
        // one.
        if (previous)
            canvas.draw(a, plat::Matrix2D{-1, 0, 0, 1, ax + a.width(), ay});
        else
            gc::drawAt(canvas, a, ax, ay);
    }
    auto caption = gc::text(25, PAGE_BUTTON_WIDTH, 0xFFFFFFFF, plat::TextAlign::CENTER);
    gc::place(canvas, *caption, std::to_string(page + 1), 0, StockCardSprite::HEIGHT / 2.0 + 8);
    auto button = std::make_shared<zokr::ZoExtendedSprite>(0, ITEM_Y);
    button->load(canvas);
    button->mouseAccessible = true;
    // Stays hidden until applyWaiting() finds the page's cards loaded.
    button->visible = false;
    button->mouseReleasedCallback = [this, previous](zokr::ZoExtendedSprite& self, double, double) {
        // A release that ends a swipe or a cancelled press must not turn the page.
        if (self.canceledAfterPressed || isSwiping())
            return;
        CommonUIDesc::playButtonSound();
        movePage(previous);
    };
    return button;
}

// Empties the strip before a rebuild: stored base positions are reset, sprites disposed and the
// scroll returned to 0. The records in sorted_ stay, since the next page is built from them.
void CardListContainer::clearPage()
{
    resetBasePositionMap();
    for (const auto& card : cards_)
        card->dispose();
    if (previousButton_)
        previousButton_->dispose();
    if (nextButton_)
        nextButton_->dispose();
    _entities->clear(false);
    _entities->x = 0;
    _entities->y = 0;
    cards_.clear();
    previousButton_.reset();
    nextButton_.reset();
}

void CardListContainer::buildPage()
{
    clearPage();
    // Removing robos can lower the last page below the current index, so the index is brought back
    // into range before it selects records.
    currentPageIndex_ = std::clamp(currentPageIndex_, 0, maxPageNum_);
    const bool paged = maxPageNum_ > 0;
    double at = FIRST_X;
    auto measured = std::make_shared<Members>();
    if (paged) {
        // The buttons wrap around: on the first page, previous leads to the last one.
        previousButton_ = pageButton(true, currentPageIndex_ == 0 ? maxPageNum_ : currentPageIndex_ - 1);
        previousButton_->x = at;
        // With page buttons the first card starts at 20 + 84 + 4 = 108, which equals
        // CHOSEN_CARD_X; on a single page it starts at 20.
        at += PAGE_BUTTON_WIDTH + GAP;
        add(previousButton_);
        measured->push_back(previousButton_);
    }
    const size_t begin = size_t(currentPageIndex_) * size_t(pageSize_);
    // The last page may be short: 65 records at 30 per page put records 60 to 64 on page index 2.
    const size_t end = std::min(sorted_.size(), begin + size_t(pageSize_));
    for (size_t i = begin; i < end; ++i) {
        const auto& data = sorted_[i];
        auto card = std::make_shared<StockCardSprite>(data->getLightGroup(), data->getLightOverGroup(),
                                                      data->getEvoInfoGroup(), data->darkenEnabled());
        card->setup(data->robodata, this, data->isReinforced());
        card->x = at;
        card->y = ITEM_Y;
        at += StockCardSprite::WIDTH + GAP;
        add(card);
        cards_.push_back(card);
        measured->push_back(card);
    }
    if (paged) {
        nextButton_ = pageButton(false, currentPageIndex_ == maxPageNum_ ? 0 : currentPageIndex_ + 1);
        nextButton_->x = at;
        add(nextButton_);
        measured->push_back(nextButton_);
    }
    // Follows the placing of all items, because the base positions are taken from the finished
    // layout.
    setSwipeableMembers(measured);
    updateBasePositions();
}

// Changes the page, or with autoMove rebuilds the current one, then reports the index and requests
// a refresh. The callback runs once the refresh has been applied, which can be within this call if
// the cards are already loaded.
void CardListContainer::movePage(bool previous, bool autoMove, std::function<void()> callback, bool first,
                                 int offset)
{
    if (!autoMove) {
        if (previous)
            currentPageIndex_ = currentPageIndex_ == 0 ? maxPageNum_ : currentPageIndex_ - 1;
        else
            currentPageIndex_ = currentPageIndex_ >= maxPageNum_ ? 0 : currentPageIndex_ + 1;
    } else {
        currentPageIndex_ = std::min(currentPageIndex_, maxPageNum_);
    }
    if (!first)
        buildPage();
    if (pageCallback_)
        pageCallback_(currentPageIndex_, maxPageNum_);
    refreshCards(std::move(callback));
    const int items = int(_entities->members().size());
    int move = 0;
    // A manual turn shifts by card widths times the number of items, negative for previous. An
    // automatic move takes the caller's offset, where 0 requests no shift.
    if (!autoMove)
        move = previous ? -(items * StockCardSprite::WIDTH) : getMaximumOffset() + items * StockCardSprite::WIDTH;
    else
        move = offset;
    if (move != 0) {
        // Set after refreshCards(), so this shift is left for a later applyWaiting() call.
        moveWaiting_ = true;
        moveOffset_ = move;
    }
}

void CardListContainer::sortCardSprites(Comparator comparator, int offset, bool force)
{
    int type = 0;
    bool descending = true;
    appliedChoice(type, descending);
    // Only the stored sort type and direction are compared, not the comparator itself. Use force
    // when the records changed but the choice did not, as removeCard() does.
    if (!force && type == appliedType_ && descending == appliedDescending_)
        return;
    appliedType_ = type;
    appliedDescending_ = descending;
    sortAll(comparator);
    movePage(false, true, {}, false, offset);
}

void CardListContainer::addCard(int32_t key, std::shared_ptr<zokr::ZoGroup> lightGroup,
                                std::shared_ptr<zokr::ZoGroup> lightOverGroup, bool reinforcement,
                                std::function<void()> callback)
{
    auto& model = UserDataWrapper::wrapper;
    const auto record = model.getRobo(key);
    if (!record)
        return;
    auto data = std::make_shared<StockCardSpriteData>(std::move(lightGroup), std::move(lightOverGroup), nullptr, false);
    const bool reinforced = reinforcement && model.getReinforcedRoboWrapper(record->roboId) != nullptr;
    data->init(record, reinforced);
    // The record joins the list at the next update(), at the end and without a sort or rebuild.
    // The callback runs after the page count is updated, so it can start a forced sort that
    // includes the new robo. An unknown key returns above without calling it.
    sequenced_.push_back([this, data, callback = std::move(callback)] {
        sorted_.push_back(data);
        maxPageNum_ = lastPageIndex(int(sorted_.size()), pageSize_);
        if (callback)
            callback();
    });
}

void CardListContainer::removeCard(int32_t key, Comparator comparator)
{
    const auto card = cardOf(key);
    if (card) {
        // Saved before the strip changes; getScrollPosX() hands it out later.
        rememberedScroll_ = getEntitiesPosX();
        remove(card);
        cards_.erase(std::find(cards_.begin(), cards_.end(), card));
        auto measured = std::make_shared<Members>();
        for (const auto& member : swipeableMembers())
            if (member != card)
                measured->push_back(member);
        setSwipeableMembers(measured);
    }
    // Runs for robos on other pages too, which have a record but no card.
    sorted_.erase(std::remove_if(sorted_.begin(), sorted_.end(),
                                 [key](const auto& data) { return data->robodata->uniqueKey() == key; }),
                  sorted_.end());
    if (card)
        card->dispose();
    maxPageNum_ = lastPageIndex(int(sorted_.size()), pageSize_);
    // Without a comparator the page is not rebuilt, and the remaining cards keep their places.
    if (comparator)
        sortCardSprites(comparator, 0, true);
}

std::shared_ptr<StockCardSprite> CardListContainer::cardOf(int32_t key) const
{
    for (const auto& card : cards_)
        if (card->robodata && card->robodata->uniqueKey() == key)
            return card;
    return nullptr;
}

// Finds the neighbour of a card on the current page and scrolls to it. Past either end it turns
// the page and takes the last card of the previous page or the first of the next. A robo that is
// not on the current page gives null.
std::shared_ptr<RoboDataWrapper> CardListContainer::chooseNextCard(const RoboDataWrapper& robo, bool previous)
{
    auto it = std::find_if(cards_.begin(), cards_.end(),
                           [&](const auto& card) { return card->robodata->uniqueKey() == robo.uniqueKey(); });
    if (it == cards_.end())
        return nullptr;
    std::shared_ptr<StockCardSprite> chosen;
    if (previous) {
        if (it == cards_.begin()) {
            movePage(true);
            chosen = cards_.empty() ? nullptr : cards_.back();
        } else {
            chosen = *(it - 1);
        }
    } else {
        if (it + 1 == cards_.end()) {
            movePage(false);
            chosen = cards_.empty() ? nullptr : cards_.front();
        } else {
            chosen = *(it + 1);
        }
    }
    if (!chosen)
        return nullptr;
    // Cancels the shift a page turn has just requested, since the strip is positioned directly
    // below.
    moveWaiting_ = false;
    // A card with base position 508 puts the strip at -400. One at 20 would give 88, which the
    // clamp cuts to 0 so that no gap opens before the first item.
    const int target = int(CHOSEN_CARD_X - getBasePosition(chosen).x);
    _entities->x = std::clamp(target, std::min(0, getMaximumOffset() + getEntitiesPosX()), 0);
    return chosen->robodata;
}

void CardListContainer::answer(StockCardSprite& card) const
{
    const int32_t key = card.robodata->uniqueKey();
    // An unset test counts as false. The two exceptions below are enableOrganize, which defaults
    // to true, and combineUsed, which defaults to -1.
    auto test = [key](const KeyTest& f) { return f ? f(key) : false; };
    card.setCardDragDisabled(test(answers_.cardDragDisabled), test(answers_.cardClickDisabled),
                             test(answers_.isOrganized), answers_.enableOrganize ? answers_.enableOrganize(key) : true,
                             test(answers_.isFavorite), answers_.combineUsed ? answers_.combineUsed(key) : -1);
}

// Each rebuild creates cards without callbacks, so they are attached here before the cards are
// answered.
void CardListContainer::reflash()
{
    for (const auto& card : cards_) {
        card->setupCardLight();
        card->cardClickedCallback = answers_.clicked;
        card->cardDragFinishedCallback = answers_.dragFinished;
    }
}

void CardListContainer::refreshCards(std::function<void()> callback)
{
    if (callback)
        refreshCallbacks_.push_back(std::move(callback));
    // Applied at once if the cards are loaded; otherwise the flag stays set and update() tries
    // again.
    refreshWaiting_ = true;
    applyWaiting();
}

// Queues the key and, once the page is loaded, answers all queued keys together. Keys without a
// card on this page are dropped without effect, because a newly built page is refreshed as a
// whole.
void CardListContainer::refreshCard(int32_t key)
{
    waitingKeys_.push_back(key);
    if (!isLoaded())
        return;
    reflash();
    for (const int32_t waiting : waitingKeys_)
        for (const auto& card : cards_)
            if (card->robodata->uniqueKey() == waiting)
                answer(*card);
    waitingKeys_.clear();
}

void CardListContainer::redrawCard(int32_t key)
{
    if (const auto card = cardOf(key))
        card->redrawCard();
}

int CardListContainer::getOffsetX() const
{
    const auto& items = _entities->members();
    if (items.empty())
        return 0;
    // Measures from the first card, not the page button, so an unscrolled paged layout gives 108 -
    // 20 = 88.
    if (previousButton_ && !cards_.empty())
        return int(cards_.front()->x) - FIRST_X;
    return int(items.front()->x) - FIRST_X;
}

int CardListContainer::getScrollPosX()
{
    // Reading clears the value, so a second call returns 0 until another card is removed.
    const int remembered = rememberedScroll_;
    rememberedScroll_ = 0;
    return remembered;
}

bool CardListContainer::isLoaded() const
{
    // An empty page counts as loaded, so waiting callbacks still run when no robos are owned.
    for (const auto& card : cards_)
        if (!card->isLoaded())
            return false;
    return true;
}

std::shared_ptr<zokr::ZoEntity> CardListContainer::getFirstAlive() const
{
    // The page buttons count as members, so on a paged strip they form its two ends.
    const auto& items = _entities->members();
    return items.empty() ? SwipeableGroup::getFirstAlive() : items.front();
}

std::shared_ptr<zokr::ZoEntity> CardListContainer::getLastAlive(const Filter& filter) const
{
    const auto& items = _entities->members();
    return items.empty() ? SwipeableGroup::getLastAlive(filter) : items.back();
}

void CardListContainer::update()
{
    if (!sequenced_.empty()) {
        // The steps are moved out before they run, so a step that queues another one does not
        // alter the list being walked; the new step runs at the next update.
        auto due = std::move(sequenced_);
        sequenced_.clear();
        for (auto& step : due)
            step();
    }
    applyWaiting();
    SwipeableGroup::update();
}

void CardListContainer::applyWaiting()
{
    if (isLoaded()) {
        if (refreshWaiting_) {
            // The flag and the callback list are cleared before the callbacks run, so a callback
            // may request a new refresh without losing it.
            refreshWaiting_ = false;
            reflash();
            for (const auto& card : cards_)
                answer(*card);
            if (previousButton_)
                previousButton_->visible = true;
            if (nextButton_)
                nextButton_->visible = true;
            auto callbacks = std::move(refreshCallbacks_);
            refreshCallbacks_.clear();
            for (auto& callback : callbacks)
                callback();
        }
        if (!waitingKeys_.empty())
            refreshCard(waitingKeys_.back());
        if (moveWaiting_) {
            moveWaiting_ = false;
            moveItems(moveOffset_);
        }
    }
}

void CardListContainer::dispose()
{
    // Cards and buttons go first, while the base group and its strip still exist.
    clearPage();
    sorted_.clear();
    SwipeableGroup::dispose();
}

} // namespace tav

// The base of every finger-scrolled list: one finger drags the entries along one axis, a quick
// release flings them on under a fixed drag and speed cap, entries dragged past either end spring
// back, a press on a moving list stops it without clicking an entry, and an optional scroll bar
// shows the position. Swiping moves only the inner group, never the entries one by one.
#pragma once

#include "tav/ui/ScaledBitmap.h"

#include "zokr/ZoGroup.h"
#include "zokr/ZoPoint.h"
#include "zokr/ZoSprite.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tav {

class SwipeableGroup : public zokr::ZoGroup {
public:
    using Members = std::vector<std::shared_ptr<zokr::ZoEntity>>;
    using Filter = std::function<bool(const zokr::ZoEntity&)>;

    static constexpr int DEFAULT_MARGIN = 3;
    // A press becomes a drag only past this distance, so that a tap with a shaky finger clicks.
    static constexpr int TAP_SLOP = 14;
    // The pointer must have moved farther than this since the last sample to take a new one.
    static constexpr int SAMPLE_DISTANCE = 20;
    // A release later than this after the last sample does not fling.
    static constexpr int FLING_WINDOW_MS = 200;
    // A press on a list faster than this (px/s) only stops it.
    static constexpr double STOP_SPEED = 25;
    // Flings slower than this (px/ms) are dropped.
    static constexpr double MIN_FLING_SPEED = 0.05;
    static constexpr double DRAG = 1200;
    static constexpr double MAX_SPEED = 2600;
    // A programmatic move takes this long whatever its distance.
    static constexpr int MOVE_MS = 300;
    static constexpr int BAR_THICKNESS = 20;

    static constexpr int STATE_IDLE = 0;
    static constexpr int STATE_PRESSED = 1;
    static constexpr int STATE_DRAGGING = 2;

    // The measured members default to the inner group's own entries.
    explicit SwipeableGroup(bool horizontal, std::shared_ptr<const Members> members = nullptr);

    // The list's only direct member; every entry lives in it.
    std::shared_ptr<zokr::ZoGroup> _entities;
    // Callers adding many entries switch this off and re-measure the bar once.
    bool updateScrollBarAddTiming = true;

    const Members& entities() const { return _entities->members(); }
    void sort(const std::string& index = "y", int order = ASCENDING) override;
    void setSwipeableMembers(std::shared_ptr<const Members> members);
    const Members& swipeableMembers() const;
    void setSwipeRange(int min, int max, bool within = false, int margin = DEFAULT_MARGIN);

    SwipeableGroup& add(const std::shared_ptr<zokr::ZoEntity>& entity, bool linkParent = true,
                        bool inheritScroll = true, long pushIndex = -1) override;
    SwipeableGroup& remove(const std::shared_ptr<zokr::ZoEntity>& entity, bool unlinkParent = true) override;
    // No re-measure of the bar.
    SwipeableGroup& removeIndex(long index, bool unlinkParent = true) override;
    // Base points and the bar stay as they are.
    SwipeableGroup& clear(bool dispose = false) override;

    void updateBasePositions();
    void resetBasePositionMap() { basePoints_.clear(); }
    zokr::ZoPoint getBasePosition(const std::shared_ptr<zokr::ZoEntity>& item) const;
    // Every measured member at its base point plus offset along the axis; the inner group stays.
    void setItemsPosition(int offset);
    // Glides the inner group to the offset in 300 ms; the arrival time in ms (0 when already there).
    int setItemsPositionFollowPath(int offset, std::function<void()> callback = {});
    int getMinimumOffset() const;
    int getMaximumOffset() const;
    bool isShortSwipeRange() const;
    // px/s along the axis, with the list's drag and speed cap.
    void setItemsVelocity(int vel);
    void moveItems(int offset);
    void setGroupPosition(int val);
    int getEntitiesPosX() const;

    virtual std::shared_ptr<zokr::ZoEntity> getFirstAlive() const;
    // The last existing measured member, of those the filter accepts when one is given.
    virtual std::shared_ptr<zokr::ZoEntity> getLastAlive(const Filter& filter = {}) const;

    void disableSwipe();
    void enableSwipe() { swipeDisabled_ = false; }
    bool isSwipeDisabled() const { return swipeDisabled_; }
    bool isSwiping() const { return swipeState_ != STATE_IDLE; }
    // Entries count a release as a click while this answers false for state 1.
    bool isSwipingWithOutPrecision(int state) const { return swipeState_ != STATE_IDLE && swipeState_ != state; }
    int swipeState() const { return swipeState_; }
    bool isHorizontal() const { return swipeHorizontal_; }
    int swipeRangeMin() const { return swipeRangeMin_; }
    int swipeRangeMax() const { return swipeRangeMax_; }

    // The bar: made from the packaged bar picture and held by the given group.
    void initScrollBar(const std::shared_ptr<zokr::ZoGroup>& group);
    void setupScrollBar();
    void updateScrollBar();
    void reloadScrollBar();
    double getListLength() const { return listLength_; }
    void setVisibleBar(bool b);
    bool isBarVisible() const;
    const std::shared_ptr<zokr::ZoSprite>& scrollBar() const { return bar_; }
    double outOfRange() const { return outOfRange_; }
    double movableRange() const { return movableRange_; }

    void update() override;
    void dispose() override;
    // The engine skips drawing and updating entries outside a sized list.
    const ZoGroup* asSwipeList() const override { return width > 0 && height > 0 ? this : nullptr; }

protected:
    double viewLength() const { return swipeHorizontal_ ? width : height; }
    double along(const zokr::ZoEntity& e) const { return swipeHorizontal_ ? e.x : e.y; }
    double sizeAlong(const zokr::ZoEntity& e) const { return swipeHorizontal_ ? e.width : e.height; }
    double innerOffset() const { return along(*_entities); }
    // Ties the inner group to this one once this one is owned by a shared pointer.
    void linkEntities();

private:
    void processSwipe();
    bool springBack(const zokr::ZoEntity& first, const zokr::ZoEntity& last);
    bool pressInside(double px, double py, const zokr::ZoEntity& first) const;
    void drawBar(double length);
    double innerVelocity() const { return swipeHorizontal_ ? _entities->velocity.x : _entities->velocity.y; }

    std::unordered_map<std::shared_ptr<zokr::ZoEntity>, zokr::ZoPoint> basePoints_;
    std::shared_ptr<const Members> swipeable_;
    bool swipeDisabled_ = false;
    bool swipeHorizontal_;
    int swipeRangeMin_ = 0;
    int swipeRangeMax_ = 0;
    int margin_ = DEFAULT_MARGIN;
    bool swipeIfRangeWithin_ = false;
    std::shared_ptr<zokr::ZoSprite> bar_;
    std::weak_ptr<zokr::ZoGroup> barHolder_;
    std::optional<ScaledBitmap> barPicture_;
    double outOfRange_ = 0;
    double movableRange_ = 0;
    double lastBarLength_ = 0;
    double listLength_ = 0;
    double lastVel_ = 0;
    int lastPos_ = 0;
    int lastTime_ = 0;
    int swipeState_ = STATE_IDLE;
    zokr::ZoPoint swipePoint_;
};

} // namespace tav

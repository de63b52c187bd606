/*
 * Scrolls a list by moving an inner group, while the entries keep their own coordinates inside it.
 * Each update first tracks the pointer through idle, pressed and dragging states, then places the
 * scroll bar, then runs the base group's update. An entry's place in the view is the inner offset
 * plus its own position, and this sum is what gets compared with the swipe range. The list's
 * extent is taken from the first and last existing members in list order, so that order must
 * follow the swipe axis.
 */
#include "tav/ui/SwipeableGroup.h"

#include "platform/app/CanvasSize.h"
#include "tav/ui/CommonUIDesc.h"

#include "zokr/Zo.h"
#include "zokr/ZoPath.h"
#include "zokr/ex/ZoMouseControl.h"
#include "zokr/input/ZoInputDevices.h"
#include "zokr/util/ZoNumber.h"

#include <algorithm>
#include <cmath>

namespace tav {

using zokr::Zo;
using zokr::ZoNumber;

namespace {

constexpr int CANVAS_WIDTH = plat::CanvasSize::width;
constexpr int CANVAS_HEIGHT = plat::CanvasSize::height;

} // namespace

SwipeableGroup::SwipeableGroup(bool horizontal, std::shared_ptr<const Members> members)
    : _entities(std::make_shared<zokr::ZoGroup>())
    , swipeable_(std::move(members))
    , swipeHorizontal_(horizontal)
{
    // Not owned by a shared pointer yet: the inner group is tied to this one by linkEntities.
    ZoGroup::add(_entities, false);
    // Until a caller narrows it, the range is the whole canvas along the axis, less the default
    // margin at both ends.
    setSwipeRange(0, horizontal ? CANVAS_WIDTH : CANVAS_HEIGHT);
}

// Inside the constructor weak_from_this() yields nothing, so add and update call this again until
// the link succeeds. After that the parent check makes it a cheap no-op.
void SwipeableGroup::linkEntities()
{
    if (_entities->parent())
        return;
    if (auto self = weak_from_this().lock())
        _entities->setParent(self);
}

void SwipeableGroup::sort(const std::string& index, int order) { _entities->sort(index, order); }

void SwipeableGroup::setSwipeableMembers(std::shared_ptr<const Members> members) { swipeable_ = std::move(members); }

const SwipeableGroup::Members& SwipeableGroup::swipeableMembers() const
{
    return swipeable_ ? *swipeable_ : _entities->members();
}

// The margin is taken off both ends here: 0 to 500 with a margin of 3 is stored as 3 to 497.
// Setting within keeps swiping and springing active even for a list that fits the range.
void SwipeableGroup::setSwipeRange(int min, int max, bool within, int margin)
{
    swipeRangeMin_ = min + margin;
    swipeRangeMax_ = max - margin;
    margin_ = margin;
    swipeIfRangeWithin_ = within;
}

// ---- entries ----

SwipeableGroup& SwipeableGroup::add(const std::shared_ptr<zokr::ZoEntity>& entity, bool linkParent,
                                    bool inheritScroll, long pushIndex)
{
    linkEntities();
    _entities->add(entity, linkParent, inheritScroll, pushIndex);
    // The base point is the position at the time of adding. An entry moved later needs
    // updateBasePositions, or setItemsPosition puts it back relative to the old place.
    basePoints_[entity] = zokr::ZoPoint(entity->x, entity->y);
    if (updateScrollBarAddTiming)
        setupScrollBar();
    return *this;
}

SwipeableGroup& SwipeableGroup::remove(const std::shared_ptr<zokr::ZoEntity>& entity, bool unlinkParent)
{
    _entities->remove(entity, unlinkParent);
    setupScrollBar();
    return *this;
}

SwipeableGroup& SwipeableGroup::removeIndex(long index, bool unlinkParent)
{
    if (index >= 0)
        _entities->removeIndex(index, unlinkParent);
    return *this;
}

SwipeableGroup& SwipeableGroup::clear(bool dispose)
{
    _entities->clear(dispose);
    // A zero bar length matches no real length, so the next measurement redraws the bar.
    listLength_ = 0;
    lastBarLength_ = 0;
    setGroupPosition(0);
    return *this;
}

// Takes the members' present positions as they are. After setItemsPosition these include its
// offset, which then becomes part of the base.
void SwipeableGroup::updateBasePositions()
{
    for (const auto& member : swipeableMembers())
        if (member)
            basePoints_[member] = zokr::ZoPoint(member->x, member->y);
}

zokr::ZoPoint SwipeableGroup::getBasePosition(const std::shared_ptr<zokr::ZoEntity>& item) const
{
    auto it = basePoints_.find(item);
    return it == basePoints_.end() ? zokr::ZoPoint() : it->second;
}

// Counts from the base point and not from the current position, so repeated calls don't add up: a
// base of 40 with offset -15 gives 25 every time. Members without a base point stay where they
// are.
void SwipeableGroup::setItemsPosition(int offset)
{
    for (const auto& member : swipeableMembers()) {
        auto it = member ? basePoints_.find(member) : basePoints_.end();
        if (it == basePoints_.end())
            continue;
        member->x = it->second.x + (swipeHorizontal_ ? offset : 0);
        member->y = it->second.y + (swipeHorizontal_ ? 0 : offset);
    }
}

int SwipeableGroup::setItemsPositionFollowPath(int offset, std::function<void()> callback)
{
    // The speed is chosen so that the duration stays constant: 150 px gives 150 * 1000 / 300 = 500
    // px/s.
    const int distance = ZoNumber::toInt32(std::fabs(innerOffset() - offset));
    const int speed = ZoNumber::toInt32(distance * 1000.0 / MOVE_MS);
    auto path = std::make_shared<zokr::ZoPath>();
    // The engine's paths aim the centre; the inner group has no size, so its centre is its position.
    if (swipeHorizontal_)
        path->add(offset, 0, speed, std::move(callback));
    else
        path->add(0, offset, speed, std::move(callback));
    _entities->followPath(path);
    return _entities->calculatePathArrivalTime();
}

// The inner offset that puts the first entry at the start of the range. With the range 3 to 497
// and the first entry at 0 it is 3.
int SwipeableGroup::getMinimumOffset() const
{
    const auto first = getFirstAlive();
    return first ? swipeRangeMin_ - ZoNumber::toInt32(along(*first)) : 0;
}

// The inner offset that puts the end of the last entry at the end of the range. For a long list it
// is numerically below the minimum offset: an entry at 900 of size 100 and a range end of 497 give
// -503.
int SwipeableGroup::getMaximumOffset() const
{
    const auto last = getLastAlive();
    return last ? swipeRangeMax_ - ZoNumber::toInt32(along(*last) + sizeAlong(*last)) : 0;
}

// The inner offset would cancel out of the difference, so local coordinates are enough. An empty
// list counts as short.
bool SwipeableGroup::isShortSwipeRange() const
{
    const auto first = getFirstAlive();
    const auto last = getLastAlive();
    if (!first || !last)
        return true;
    return ZoNumber::toInt32(along(*last) + sizeAlong(*last)) - ZoNumber::toInt32(along(*first))
        < swipeRangeMax_ - swipeRangeMin_;
}

void SwipeableGroup::setItemsVelocity(int vel)
{
    if (swipeHorizontal_) {
        _entities->velocity.x = vel;
        _entities->drag.x = DRAG;
        _entities->maxVelocity.x = MAX_SPEED;
    } else {
        _entities->velocity.y = vel;
        _entities->drag.y = DRAG;
        _entities->maxVelocity.y = MAX_SPEED;
    }
}

void SwipeableGroup::moveItems(int offset)
{
    if (offset == 0)
        return;
    if (swipeHorizontal_)
        _entities->x += offset;
    else
        _entities->y += offset;
}

void SwipeableGroup::setGroupPosition(int val)
{
    if (swipeHorizontal_)
        _entities->x = val;
    else
        _entities->y = val;
}

int SwipeableGroup::getEntitiesPosX() const { return ZoNumber::toInt32(_entities->x); }

std::shared_ptr<zokr::ZoEntity> SwipeableGroup::getFirstAlive() const
{
    for (const auto& member : swipeableMembers())
        if (member && member->exists)
            return member;
    return nullptr;
}

std::shared_ptr<zokr::ZoEntity> SwipeableGroup::getLastAlive(const Filter& filter) const
{
    const Members& members = swipeableMembers();
    for (auto it = members.rbegin(); it != members.rend(); ++it)
        if (*it && (*it)->exists && (!filter || filter(**it)))
            return *it;
    return nullptr;
}

void SwipeableGroup::disableSwipe()
{
    // The gesture is dropped as well, so enabling swiping again doesn't resume an old drag.
    swipeDisabled_ = true;
    swipeState_ = STATE_IDLE;
}

// ---- swiping ----

void SwipeableGroup::update()
{
    linkEntities();
    if (!swipeDisabled_) {
        processSwipe();
        updateScrollBar();
    }
    ZoGroup::update();
}

// Answers whether the list may be swiped at all, not whether it sprang: false means that it fits
// the range and the caller should ignore presses.
bool SwipeableGroup::springBack(const zokr::ZoEntity& first, const zokr::ZoEntity& last)
{
    const double inner = innerOffset();
    const double start = ZoNumber::rounded(inner + along(first));
    const double end = ZoNumber::rounded(inner + along(last) + sizeAlong(last));
    // A short list must not be pulled to the far end of the range. With the range 3 to 497 and
    // margin 3, entries spanning 200 get the limit 203, while entries spanning 900 get 497.
    const double endLimit
        = std::min(ZoNumber::rounded(along(last) - along(first) + sizeAlong(last)) + margin_, double(swipeRangeMax_));
    if (!swipeIfRangeWithin_ && end - start <= swipeRangeMax_ - swipeRangeMin_)
        return false;
    // The signed distance back to the limit. The new velocity is half the present one plus five
    // times this distance: a start at 43 against a minimum of 3 gives -40, so 100 px/s becomes 50
    // - 200 = -150.
    double d = 0;
    if (start > swipeRangeMin_)
        d = swipeRangeMin_ - start;
    else if (end < endLimit)
        d = endLimit - end;
    // A gap under 2 px is left alone, so the list comes to rest instead of trembling.
    if (std::fabs(d) >= 2)
        setItemsVelocity(ZoNumber::toInt32(innerVelocity() * 0.5 + d * 5));
    return true;
}

bool SwipeableGroup::pressInside(double px, double py, const zokr::ZoEntity& first) const
{
    const double gx = globalX();
    const double gy = globalY();
    double alongFrom, alongTo, acrossFrom, acrossTo;
    const double alongSize = swipeHorizontal_ ? width : height;
    const double acrossSize = swipeHorizontal_ ? height : width;
    const double alongOrigin = swipeHorizontal_ ? gx : gy;
    const double acrossOrigin = swipeHorizontal_ ? gy : gx;
    // A group without a size along the axis takes presses over its swipe range instead.
    if (alongSize != 0) {
        alongFrom = alongOrigin;
        alongTo = alongOrigin + alongSize;
    } else {
        alongFrom = alongOrigin + swipeRangeMin_;
        alongTo = alongOrigin + swipeRangeMax_;
    }
    // Without a size across the axis, the first entry's global position and extent stand for the
    // whole list.
    if (acrossSize != 0) {
        acrossFrom = acrossOrigin;
        acrossTo = acrossOrigin + acrossSize;
    } else {
        acrossFrom = swipeHorizontal_ ? first.globalY() : first.globalX();
        acrossTo = acrossFrom + (swipeHorizontal_ ? first.height : first.width);
    }
    const double a = swipeHorizontal_ ? px : py;
    const double c = swipeHorizontal_ ? py : px;
    return a >= alongFrom && a <= alongTo && c >= acrossFrom && c <= acrossTo;
}

void SwipeableGroup::processSwipe()
{
    const zokr::ZoPointerDevice* pointer = Zo::mouse();
    if (!pointer || Zo::isMouseDownDisabled() || zokr::ZoMouseControl::clickDisabled)
        return;
    const auto first = getFirstAlive();
    const auto last = getLastAlive();
    if (!first || !last)
        return;
    // Springing runs only while idle, so it doesn't pull against the finger. A list that fits
    // leaves here, before a press could start a gesture.
    if (swipeState_ == STATE_IDLE && !springBack(*first, *last))
        return;

    const double wx = pointer->worldX();
    const double wy = pointer->worldY();
    const int p = ZoNumber::toInt32(swipeHorizontal_ ? wx : wy);
    if (swipeState_ != STATE_IDLE) {
        if (pointer->isPressed()) {
            const int delta = p - ZoNumber::toInt32(swipeHorizontal_ ? swipePoint_.x : swipePoint_.y);
            // Crossing the slop only starts the drag and moves the reference point to the pointer,
            // so the list doesn't jump. Pressed at 100, a pointer at 118 starts dragging, and
            // moving on to 125 shifts the list by 7.
            if (swipeState_ == STATE_PRESSED && std::abs(delta) > TAP_SLOP) {
                lastTime_ = Zo::now;
                swipeState_ = STATE_DRAGGING;
                lastPos_ = p;
                swipePoint_ = zokr::ZoPoint(wx, wy);
            } else if (swipeState_ == STATE_DRAGGING && delta != 0) {
                moveItems(delta);
                swipePoint_ = zokr::ZoPoint(wx, wy);
            }
            const int32_t elapsed = int32_t(Zo::now - lastTime_);
            // Within one game millisecond there is no speed to take.
            if (std::abs(p - lastPos_) > SAMPLE_DISTANCE && elapsed != 0) {
                // In px/ms: 30 px in 20 ms give 1.5, which a release turns into a fling of 1500
                // px/s.
                lastVel_ = double(p - lastPos_) / elapsed;
                lastPos_ = p;
                lastTime_ = Zo::now;
            }
        } else if (pointer->isJustReleased()) {
            const int32_t t = int32_t(Zo::now - lastTime_);
            // After a longer hold the velocity stays at the zero set by the press, so the list
            // stops where the finger left it.
            if (t < FLING_WINDOW_MS) {
                const int pressed = swipeHorizontal_ ? zokr::ZoMouseControl::pressedX : zokr::ZoMouseControl::pressedY;
                if (lastVel_ == 0 && t > 0)
                    lastVel_ = double(pressed - lastPos_) / t;
                if (std::fabs(lastVel_) < MIN_FLING_SPEED)
                    lastVel_ = 0;
                setItemsVelocity(ZoNumber::toInt32(lastVel_ * 1000));
            }
            swipeState_ = STATE_IDLE;
        } else {
            // The pointer is neither held nor just released, as when the release fell in a frame
            // that returned early above. The gesture ends without a fling.
            swipeState_ = STATE_IDLE;
        }
    }

    if (pointer->isJustPressed() && pressInside(wx, wy, *first)) {
        lastPos_ = p;
        lastTime_ = Zo::now;
        // The speed has to be read before it is zeroed below. Skipping the release keeps a press
        // that stops a moving list from also clicking an entry.
        if (std::fabs(innerVelocity()) > STOP_SPEED)
            zokr::ZoMouseControl::skipRelease();
        lastVel_ = 0;
        // This also cancels a spring velocity that springBack may have set earlier in the same
        // frame.
        setItemsVelocity(0);
        swipeState_ = STATE_PRESSED;
        swipePoint_ = zokr::ZoPoint(wx, wy);
    }
}

// ---- scroll bar ----

void SwipeableGroup::initScrollBar(const std::shared_ptr<zokr::ZoGroup>& group)
{
    if (!group)
        return;
    const auto picture = CommonUIDesc::builtIn(swipeHorizontal_ ? "scrollbar_h" : "scrollbar_v");
    barPicture_.emplace(picture->bitmap);
    barPicture_->setScale9Grid(swipeHorizontal_ ? plat::PixelRect{11, 9, 2, 2} : plat::PixelRect{9, 11, 2, 2});
    bar_ = std::make_shared<zokr::ZoSprite>();
    lastBarLength_ = 0;
    // Drawn at full view length first, because placing the bar at the far edge needs its loaded
    // thickness. The list should have its size by now, since a zero length draws nothing.
    drawBar(viewLength());
    if (swipeHorizontal_)
        bar_->make(0, height - bar_->height);
    else
        bar_->make(width - bar_->width, 0);
    // The given group holds the bar without becoming its parent; the list itself is made the
    // parent below.
    group->add(bar_, false);
    barHolder_ = group;
    if (auto self = weak_from_this().lock())
        bar_->setParent(self);
    setupScrollBar();
}

void SwipeableGroup::drawBar(double length)
{
    // Only a new length is drawn and uploaded: the bar is measured on every add.
    if (!bar_ || !barPicture_ || length == lastBarLength_)
        return;
    lastBarLength_ = length;
    if (swipeHorizontal_)
        barPicture_->setSize(length, BAR_THICKNESS);
    else
        barPicture_->setSize(BAR_THICKNESS, length);
    bar_->load(barPicture_->bitmapData());
}

void SwipeableGroup::setupScrollBar()
{
    if (!bar_)
        return;
    const double view = viewLength();
    const auto first = getFirstAlive();
    const auto last = getLastAlive();
    if (first && last)
        listLength_ = ZoNumber::rounded(along(*last) + sizeAlong(*last)) - ZoNumber::rounded(along(*first)) + 2 * margin_;
    else
        listLength_ = view;
    // The bar takes the share of the view that the view takes of the list: a view of 400 and a
    // list of 1000 give a bar of 160, leaving 240 to move over the 600 out of view.
    const double barLength = listLength_ > 0 ? view * std::min(1.0, view / listLength_) : view;
    outOfRange_ = listLength_ - view;
    movableRange_ = view - barLength;
    drawBar(barLength);
    // Each measurement decides visibility anew, so a value given to setVisibleBar lasts only until
    // the next one.
    bar_->setVisible(movableRange_ > 0);
}

void SwipeableGroup::updateScrollBar()
{
    if (!bar_)
        return;
    double at = 0;
    // Maps the scrolled distance onto the bar's free travel: at inner offset -300, with 240
    // movable and 600 out of range, the bar stands at 120. Clamping holds it at the end while the
    // list is dragged past its limit.
    if (getFirstAlive() && outOfRange_ > 0)
        at = std::clamp(-innerOffset() * movableRange_ / outOfRange_, 0.0, std::max(0.0, movableRange_));
    if (swipeHorizontal_)
        bar_->x = at;
    else
        bar_->y = at;
}

void SwipeableGroup::reloadScrollBar()
{
    if (!bar_)
        return;
    // Forces a redraw even at an unchanged length. The position across the axis is then taken
    // again from the list's current size.
    lastBarLength_ = 0;
    drawBar(viewLength());
    if (swipeHorizontal_)
        bar_->y = height - bar_->height;
    else
        bar_->x = width - bar_->width;
    setupScrollBar();
    updateScrollBar();
}

void SwipeableGroup::setVisibleBar(bool b)
{
    if (bar_)
        bar_->setVisible(b);
}

bool SwipeableGroup::isBarVisible() const { return bar_ && bar_->visible; }

// ---- lifetime ----

void SwipeableGroup::dispose()
{
    if (disposed)
        return;
    ZoGroup::dispose();
    // The base dispose may already have reached the inner group, hence the check.
    if (!_entities->disposed)
        _entities->dispose();
    // A separately supplied list may hold entries that are not in the inner group, so those still
    // existing are disposed here.
    if (swipeable_) {
        for (const auto& member : *swipeable_)
            if (member && member->exists)
                member->dispose();
        swipeable_.reset();
    }
    // The map's keys are shared pointers and would keep the entries alive.
    basePoints_.clear();
}

} // namespace tav

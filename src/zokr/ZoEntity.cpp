#include "zokr/ZoEntity.h"

#include "zokr/Zo.h"
#include "zokr/util/ZoNumber.h"
#include "zokr/util/ZoU.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace zokr {

namespace {

void stepAxis(double& velocity, double acceleration, double drag, double max, double dt)
{
    if (acceleration != 0) {
        velocity += acceleration * dt;
    } else {
        const double d = drag * dt;
        if (velocity - d > 0)
            velocity -= d;
        else if (velocity + d < 0)
            velocity += d;
        else
            velocity = 0;
    }
    velocity = std::clamp(velocity, -max, max);
}

} // namespace

ZoEntity::ZoEntity(double px, double py)
    : ZoRect(px, py)
    , previous(px, py)
    , center(px, py)
{
}

void ZoEntity::getParentOffset(ZoPoint& result) const
{
    result.x = x + parentOffset.x;
    result.y = y + parentOffset.y;
}

int32_t ZoEntity::sortIndex() const
{
    if (disposed)
        return 0;
    const auto sorter = sortParent_.lock();
    const int32_t base = sorter ? sorter->sortIndex() : ZoNumber::toInt32(y + parentOffset.y - offset.y);
    return int32_t(uint32_t(base) + uint32_t(sortOffset));
}

void ZoEntity::updateParent()
{
    if (Zo::dt == 0 || disposed)
        return;
    if (const auto p = parent_.lock()) {
        p->getParentOffset(parentOffset);
        parentEntityAlpha = p->entityAlpha * p->parentEntityAlpha;
    }
}

void ZoEntity::update()
{
    if (Zo::dt == 0 || disposed)
        return;
    updateParent();
    if (!timers_.empty())
        updateTimers();
    touched = touching;
    touching = NONE;
    previous.x = x;
    previous.y = y;
    pvelocity.x = velocity.x;
    pvelocity.y = velocity.y;
    if (!stationary
        && (velocity.x != 0 || velocity.y != 0 || velocity.a != 0 || acceleration.x != 0 || acceleration.y != 0
            || acceleration.a != 0))
        updateMotion();
    center.x = x + parentOffset.x + width / 2;
    center.y = y + parentOffset.y + height / 2;
    if (existsPathMotion()) {
        if (arrivalDeadline_ != 0 && int32_t(Zo::now - arrivalDeadline_) > 0)
            skipPath();
        else
            updatePathMotion();
    }
}

void ZoEntity::updateMotion()
{
    const double dt = Zo::dt;
    stepAxis(velocity.x, acceleration.x, drag.x, maxVelocity.x, dt);
    stepAxis(velocity.y, acceleration.y, drag.y, maxVelocity.y, dt);
    stepAxis(velocity.a, acceleration.a, drag.a, maxVelocity.a, dt);
    const double step = std::min(dt, MAX_VELOCITY_DT);
    x += velocity.x * step + (pvelocity.x - velocity.x) * step / 2;
    y += velocity.y * step + (pvelocity.y - velocity.y) * step / 2;
    angle += velocity.a * step;
    if (!worldBounds)
        return;
    const ZoRect& b = *worldBounds;
    if (x < b.x) {
        velocity.x = 0;
        acceleration.x = std::max(0.0, acceleration.x);
        x = b.x;
    } else if (x + width > b.width) {
        velocity.x = 0;
        acceleration.x = std::min(0.0, acceleration.x);
        x = b.width - width;
    }
    if (y < b.y) {
        velocity.y = 0;
        acceleration.y = std::max(0.0, acceleration.y);
        y = b.y;
    } else if (y + height > b.height) {
        velocity.y = 0;
        acceleration.y = std::min(0.0, acceleration.y);
        y = b.height - height;
    }
}

void ZoEntity::updateTimers()
{
    size_t dead = 0;
    for (size_t i = 0; i < timers_.size(); ++i) {
        const std::shared_ptr<ZoTimer> t = timers_[i];
        if (!t->alive) {
            ++dead;
            continue;
        }
        if (!t->active)
            continue;
        t->timer -= Zo::dt;
        while (t->timer <= 0) {
            t->timer += t->delay;
            t->repeat -= 1;
            const std::function<void()> callback = t->callback;
            if (callback)
                callback();
            if (t->repeat == 0) {
                t->stop();
                break;
            }
            // Without a positive delay the countdown never comes back above 0: one firing per update.
            if (t->delay <= 0 || !t->alive || !t->active)
                break;
        }
    }
    if (dead < 5)
        return;
    spareTimers_.clear();
    for (const auto& t : timers_)
        if (t->alive)
            spareTimers_.push_back(t);
    timers_.swap(spareTimers_);
    spareTimers_.clear();
}

bool ZoEntity::contains(double px, double py, double margin) const
{
    const double l = left() + parentOffset.x, t = top() + parentOffset.y;
    const double r = right() + parentOffset.x, b = bottom() + parentOffset.y;
    return px >= l - margin && py >= t - margin && px <= r + margin && py <= b + margin;
}

bool ZoEntity::overlaps(const ZoRect& other) const
{
    // Plain sizes: a sprite's scale widens its hover box but not its overlap box.
    const auto* entity = dynamic_cast<const ZoEntity*>(&other);
    if (!exists || (entity && !entity->exists))
        return false;
    const double l = x + parentOffset.x, t = y + parentOffset.y;
    const double r = l + width, b = t + height;
    const double ol = other.x + (entity ? entity->parentOffset.x : 0);
    const double ot = other.y + (entity ? entity->parentOffset.y : 0);
    const double orr = ol + other.width, ob = ot + other.height;
    return l + EPSILON < orr && t + EPSILON < ob && r - EPSILON > ol && b - EPSILON > ot;
}

void ZoEntity::dispose()
{
    life_.end();
    exists = false;
    disposed = true;
}

void ZoEntity::getPosWithOffset(ZoPoint& result) const
{
    result.x = x - offset.x;
    result.y = y - offset.y;
}

ZoEntity& ZoEntity::setParent(const std::shared_ptr<ZoEntity>& newParent, bool withSortParent, int32_t sortOffsetValue)
{
    parent_ = newParent;
    if (newParent)
        newParent->getParentOffset(parentOffset);
    if (withSortParent)
        setSortParent(newParent, sortOffsetValue);
    return *this;
}

void ZoEntity::setSortParent(const std::shared_ptr<ZoEntity>& newSortParent, int32_t sortOffsetValue)
{
    sortParent_ = newSortParent;
    sortOffset = sortOffsetValue;
}

void ZoEntity::resetParent()
{
    x += parentOffset.x;
    y += parentOffset.y;
    parentOffset = ZoPoint{};
    parent_.reset();
    sortParent_.reset();
}

ZoEntity& ZoEntity::removeParent()
{
    parent_.reset();
    parentOffset = ZoPoint{};
    return *this;
}

// ---- paths ----

bool ZoEntity::existsPathMotion() const
{
    return path && pathSpeed != 0 && path->at(nodeIndex_) != nullptr;
}

void ZoEntity::followPath(
    std::shared_ptr<ZoPath> newPath, double speed, uint32_t mode, bool autoRotate, bool arrivalCheck)
{
    if (!newPath || newPath->size() == 0) {
        ZoLogger::writeDebugLog("WARNING: Paths need at least one node in them to be followed.");
        return;
    }
    path = newPath;
    pathSpeed = std::fabs(speed);
    pathMode_ = mode;
    autoRotate_ = autoRotate;
    const uint32_t direction = mode & ~(PATH_HORIZONTAL_ONLY | PATH_VERTICAL_ONLY);
    if (direction == PATH_BACKWARD || direction == PATH_LOOP_BACKWARD) {
        nodeIndex_ = long(newPath->size()) - 1;
        pathIncrement_ = -1;
    } else {
        nodeIndex_ = 0;
        pathIncrement_ = 1;
    }
    arrivalDeadline_ = 0;
    jumpLeadingNodes(newPath);
    if (path != newPath)
        return;
    if (const ZoPathNode* node = newPath->at(nodeIndex_); pathSpeed == 0 && node && node->speed != 0)
        pathSpeed = node->speed;
    if (arrivalCheck)
        arrivalDeadline_ = ZoNumber::toUint32(double(Zo::now) + calculatePathArrivalTime() + 100);
}

void ZoEntity::jumpLeadingNodes(const std::shared_ptr<ZoPath>& followed)
{
    while (const ZoPathNode* node = followed->at(nodeIndex_)) {
        if (node->speed >= 0)
            return;
        x = node->x - width / 2;
        y = node->y - height / 2;
        const std::function<void()> callback = node->callback;
        nodeIndex_ += pathIncrement_;
        if (callback)
            callback();
        if (path != followed)
            return;
    }
}

void ZoEntity::stopFollowingPath(bool destroyPath)
{
    pathSpeed = 0;
    if (destroyPath && path) {
        path->destroy();
        path.reset();
    }
    velocity.clear();
}

void ZoEntity::skipPath()
{
    if (!path || pathSpeed == 0 || pathMode_ != PATH_FORWARD || path->size() == 0)
        return;
    const std::shared_ptr<ZoPath> followed = path;
    const long count = long(followed->size());
    const ZoPathNode* last = followed->at(count - 1);
    x = last->x - width / 2;
    y = last->y - height / 2;
    for (long i = std::max(nodeIndex_, 0L); i < long(followed->size()); ++i) {
        const std::function<void()> callback = followed->at(i)->callback;
        if (callback)
            callback();
        // A callback that set out on another path keeps it.
        if (path != followed)
            return;
    }
    nodeIndex_ = long(followed->size());
    pathSpeed = 0;
    arrivalDeadline_ = 0;
    velocity.clear();
}

int32_t ZoEntity::calculatePathArrivalTime() const
{
    if (!path)
        return 0;
    double px = x + width / 2, py = y + height / 2;
    double speed = pathSpeed;
    int32_t total = 0;
    for (long i = nodeIndex_; const ZoPathNode* node = path->at(i); i += pathIncrement_) {
        if (node->speed != 0)
            speed = node->speed;
        // A segment without a speed is never travelled; it adds nothing rather than an infinity.
        if (speed != 0) {
            const double dx = node->x - px, dy = node->y - py;
            total = ZoNumber::toInt32(total + std::sqrt(dx * dx + dy * dy) / speed * 1000);
        }
        px = node->x;
        py = node->y;
    }
    return total;
}

long ZoEntity::advancePath(bool snap)
{
    if (!path)
        return -1;
    const std::shared_ptr<ZoPath> followed = path;
    const long oldIndex = nodeIndex_;
    const ZoPathNode* old = followed->at(oldIndex);
    if (snap && old) {
        if (!(pathMode_ & PATH_VERTICAL_ONLY))
            x = old->x - width / 2;
        if (!(pathMode_ & PATH_HORIZONTAL_ONLY))
            y = old->y - height / 2;
    }
    nodeIndex_ += pathIncrement_;
    const long count = long(followed->size());
    if (pathMode_ & PATH_BACKWARD) {
        if (nodeIndex_ < 0) {
            nodeIndex_ = 0;
            pathSpeed = 0;
        }
    } else if (pathMode_ & PATH_LOOP_FORWARD) {
        if (nodeIndex_ >= count)
            nodeIndex_ = 0;
    } else if (pathMode_ & PATH_LOOP_BACKWARD) {
        if (nodeIndex_ < 0)
            nodeIndex_ = std::max(count - 1, 0L);
    } else if (pathMode_ & PATH_YOYO) {
        if (pathIncrement_ > 0 && nodeIndex_ >= count) {
            nodeIndex_ = std::max(count - 2, 0L);
            pathIncrement_ = -1;
        } else if (pathIncrement_ < 0 && nodeIndex_ < 0) {
            nodeIndex_ = std::max(std::min(1L, count - 1), 0L);
            pathIncrement_ = 1;
        }
    } else if (nodeIndex_ >= count) {
        nodeIndex_ = count - 1;
        pathSpeed = 0;
    }
    const long newIndex = nodeIndex_;
    if (old && oldIndex != newIndex) {
        const std::function<void()> callback = old->callback;
        if (callback)
            callback();
    }
    return followed->at(newIndex) ? newIndex : -1;
}

void ZoEntity::updatePathMotion()
{
    const std::shared_ptr<ZoPath> followed = path;
    long targetIndex = nodeIndex_;
    const ZoPathNode* target = followed->at(targetIndex);
    if (!target)
        return;
    const double step = std::min(Zo::dt, MAX_VELOCITY_DT);
    const double reach = pathSpeed * step;
    const double dx = target->x - (x + width / 2);
    const double dy = target->y - (y + height / 2);
    bool arrived;
    if (pathMode_ & PATH_HORIZONTAL_ONLY)
        arrived = std::fabs(dx) < reach;
    else if (pathMode_ & PATH_VERTICAL_ONLY)
        arrived = std::fabs(dy) < reach;
    else
        arrived = std::sqrt(dx * dx + dy * dy) < reach;
    if (arrived) {
        const long next = advancePath(true);
        if (path != followed)
            return;
        const bool changed = next != targetIndex;
        targetIndex = next;
        target = followed->at(targetIndex);
        if (!target)
            return;
        if (changed && pathSpeed != 0 && target->speed != 0)
            pathSpeed = target->speed;
    }
    if (pathSpeed == 0) {
        velocity.clear();
        const std::function<void()> callback = target->callback;
        if (callback)
            callback();
        return;
    }
    const double cx = x + width / 2, cy = y + height / 2;
    if ((pathMode_ & PATH_HORIZONTAL_ONLY) || cy == target->y) {
        velocity.x = cx < target->x ? pathSpeed : -pathSpeed;
        pathAngle = velocity.x < 0 ? -90 : 90;
        if (!(pathMode_ & PATH_HORIZONTAL_ONLY))
            velocity.y = 0;
    } else if ((pathMode_ & PATH_VERTICAL_ONLY) || cx == target->x) {
        velocity.y = cy < target->y ? pathSpeed : -pathSpeed;
        pathAngle = velocity.y < 0 ? 0 : 180;
        if (!(pathMode_ & PATH_VERTICAL_ONLY))
            velocity.x = 0;
    } else {
        pathAngle = ZoU::getAngleDegree(cx, cy, target->x, target->y);
        const ZoVector v = ZoU::rotatePoint(0, pathSpeed, 0, 0, pathAngle);
        velocity.x = v.x;
        velocity.y = v.y;
    }
    if (autoRotate_) {
        velocity.a = 0;
        angle = pathAngle;
    }
}

// ---- timers ----

std::shared_ptr<ZoTimer> ZoEntity::addTimer(double delay, std::function<void()> callback, uint32_t repeat, double start)
{
    auto timer = std::make_shared<ZoTimer>(delay, std::move(callback), repeat, start);
    timers_.push_back(timer);
    return timer;
}

void ZoEntity::clearTimers()
{
    timers_.clear();
    spareTimers_.clear();
}

// ---- text ----

std::string ZoEntity::className() const
{
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    if (name.rfind("zokr::", 0) == 0)
        name.erase(0, 6);
    return name;
}

std::string ZoEntity::toString() const
{
    return className() + rectText() + (disposed ? " disposed:true" : " disposed:false");
}

} // namespace zokr

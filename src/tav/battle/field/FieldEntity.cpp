/*
 * Moves an entity once per update: the velocity carries the position, then path following picks a
 * new velocity, then the fade steps the alpha. A velocity chosen by the path therefore takes
 * effect on the next update. A walk is built with clearPath and addPathNode, set off by
 * followPath, and runs while pathSpeed is not zero. Node callbacks may replace the path they
 * belong to, so they are copied before they run, and pathGeneration_ is compared afterwards
 * wherever the code would go on using the path.
 */
#include "tav/battle/field/FieldEntity.h"

#include "tav/battle/field/BattleClock.h"
#include "tav/battle/field/VectorStash.h"

#include "zokr/util/ZoNumber.h"
#include "zokr/util/ZoU.h"

#include <algorithm>
#include <cmath>

namespace tav {

namespace {

constexpr size_t PATH_RESERVE = 8;

} // namespace

FieldEntity::FieldEntity(BattleClock& clock)
    : clock_(clock)
{
}

FieldEntity::~FieldEntity()
{
    VectorStash<FieldPathNode>::give(path_);
}

int32_t FieldEntity::sortIndex() const
{
    if (disposed)
        return 0;
    // Added as unsigned so that an extreme offset wraps instead of overflowing a signed integer.
    return int32_t(uint32_t(zokr::ZoNumber::toInt32(y - offset.y)) + uint32_t(sortOffset));
}

void FieldEntity::update()
{
    const double dt = clock_.dt;
    if (dt == 0 || disposed)
        return;
    const FieldPoint before = velocity;
    if (velocity.x != 0 || velocity.y != 0 || acceleration.x != 0 || acceleration.y != 0) {
        previousVelocity_ = before;
        updateMotion(dt);
    }
    if (existsPathMotion())
        updatePathMotion(dt);
    if (fadeActive_) {
        alpha = std::clamp(alpha + fadeDelta_ * dt, 0.0, 1.0);
        // The end test follows the direction of the fade; a delta of 0 means the alpha already
        // stood at the target, so the fade ends at once.
        if (fadeDelta_ == 0 || (fadeDelta_ < 0 && alpha <= fadeTarget_) || (fadeDelta_ > 0 && alpha >= fadeTarget_)) {
            alpha = fadeTarget_;
            fadeActive_ = false;
        }
    }
}

void FieldEntity::updateMotion(double dt)
{
    velocity.x += acceleration.x * dt;
    velocity.y += acceleration.y * dt;
    // Velocity gains the whole frame, but the position moves for 0.066 s at most. It moves by the
    // mean of the old and new velocity: going from 0 to 5 px/s in 0.05 s advances it 0.125 px.
    const double step = std::min(dt, MAX_STEP_SECONDS);
    x += velocity.x * step + (previousVelocity_.x - velocity.x) * step / 2;
    y += velocity.y * step + (previousVelocity_.y - velocity.y) * step / 2;
}

void FieldEntity::fade(double ms, double target)
{
    fadeTarget_ = std::clamp(target, 0.0, 1.0);
    if (ms <= 0) {
        alpha = fadeTarget_;
        fadeActive_ = false;
        return;
    }
    // Alpha per second: from 1 to 0 over 500 ms gives -2.
    fadeDelta_ = (fadeTarget_ - alpha) / (ms / 1000);
    fadeActive_ = true;
}

// ---- paths ----

void FieldEntity::clearPath()
{
    path_.clear();
    nodeIndex_ = 0;
    ++pathGeneration_;
}

void FieldEntity::addPathNode(double px, double py, double speed, std::function<void()> callback)
{
    // The room comes with the first walk: the entities that never walk (shells) keep none.
    if (path_.capacity() == 0)
        path_ = VectorStash<FieldPathNode>::take(PATH_RESERVE);
    path_.push_back(FieldPathNode{px, py, speed, std::move(callback)});
}

void FieldEntity::followPath(double speed)
{
    if (path_.empty())
        return;
    // Counted here as well as in clearPath, so that a callback which restarts the same nodes is
    // noticed too.
    ++pathGeneration_;
    pathSpeed = std::fabs(speed);
    nodeIndex_ = 0;
    jumpLeadingNodes();
    if (nodeIndex_ >= long(path_.size()))
        return;
    if (pathSpeed == 0 && path_[size_t(nodeIndex_)].speed != 0)
        pathSpeed = path_[size_t(nodeIndex_)].speed;
}

void FieldEntity::jumpLeadingNodes()
{
    const uint32_t generation = pathGeneration_;
    while (nodeIndex_ < long(path_.size())) {
        const FieldPathNode& node = path_[size_t(nodeIndex_)];
        if (node.speed >= 0)
            return;
        x = node.x - width / 2;
        y = node.y - height / 2;
        // Copied because the callback may clear the path, which would destroy the function while
        // it runs.
        const std::function<void()> callback = node.callback;
        ++nodeIndex_;
        if (callback)
            callback();
        if (generation != pathGeneration_)
            return;
    }
}

void FieldEntity::stopFollowingPath()
{
    // The nodes stay in place; a later followPath starts again from the first one.
    pathSpeed = 0;
    velocity = {};
}

bool FieldEntity::existsPathMotion() const
{
    return pathSpeed != 0 && nodeIndex_ >= 0 && nodeIndex_ < long(path_.size());
}

int32_t FieldEntity::calculatePathArrivalTime() const
{
    double px = centerX();
    double py = centerY();
    double speed = pathSpeed;
    int32_t total = 0;
    for (long i = nodeIndex_; i >= 0 && i < long(path_.size()); ++i) {
        const FieldPathNode& node = path_[size_t(i)];
        if (node.speed != 0)
            speed = node.speed;
        // A leg without a speed is never travelled; it adds nothing rather than an infinity.
        if (speed != 0) {
            const double dx = node.x - px;
            const double dy = node.y - py;
            // The running total is truncated after each leg: two legs of 10 px at 30 px/s give
            // 333, then 666.
            total = zokr::ZoNumber::toInt32(total + std::sqrt(dx * dx + dy * dy) / speed * 1000);
        }
        px = node.x;
        py = node.y;
    }
    return total;
}

long FieldEntity::advancePath()
{
    const long oldIndex = nodeIndex_;
    const FieldPathNode& old = path_[size_t(oldIndex)];
    x = old.x - width / 2;
    y = old.y - height / 2;
    ++nodeIndex_;
    // Past the last node the index stays on it and a speed of 0 marks the end. The callback of
    // that node is left to updatePathMotion; the index test below keeps it from running twice.
    if (nodeIndex_ >= long(path_.size())) {
        nodeIndex_ = long(path_.size()) - 1;
        pathSpeed = 0;
    }
    if (oldIndex != nodeIndex_ && old.callback) {
        const std::function<void()> callback = old.callback;
        callback();
    }
    return nodeIndex_ < long(path_.size()) ? nodeIndex_ : -1;
}

void FieldEntity::updatePathMotion(double dt)
{
    const uint32_t generation = pathGeneration_;
    long targetIndex = nodeIndex_;
    const double step = std::min(dt, MAX_STEP_SECONDS);
    const double reach = pathSpeed * step;
    {
        const FieldPathNode& target = path_[size_t(targetIndex)];
        const double dx = target.x - centerX();
        const double dy = target.y - centerY();
        // At 600 px/s and a frame of 0.016 s, a node nearer than 9.6 px counts as reached and the
        // centre snaps onto it.
        if (std::sqrt(dx * dx + dy * dy) < reach) {
            const long next = advancePath();
            // The callback replaced or restarted the path, so the index held here is stale; the
            // new walk is steered from the next update on.
            if (generation != pathGeneration_)
                return;
            const bool changed = next != targetIndex;
            targetIndex = next;
            if (targetIndex < 0)
                return;
            if (changed && pathSpeed != 0 && path_[size_t(targetIndex)].speed != 0)
                pathSpeed = path_[size_t(targetIndex)].speed;
        }
    }
    const FieldPathNode& target = path_[size_t(targetIndex)];
    // After the last node the entity is stopped first and the callback runs last, so a velocity or
    // a new walk that it sets is not overwritten.
    if (pathSpeed == 0) {
        velocity = {};
        const std::function<void()> callback = target.callback;
        if (callback)
            callback();
        return;
    }
    const double cx = centerX();
    const double cy = centerY();
    // Legs along an axis skip the angle and the rotation, which keeps the other component at
    // exactly 0. The direction is taken afresh from the current centre, so errors of earlier
    // frames do not add up.
    if (cy == target.y) {
        velocity.x = cx < target.x ? pathSpeed : -pathSpeed;
        velocity.y = 0;
    } else if (cx == target.x) {
        velocity.y = cy < target.y ? pathSpeed : -pathSpeed;
        velocity.x = 0;
    } else {
        const double angle = zokr::ZoU::getAngleDegree(cx, cy, target.x, target.y);
        const zokr::ZoVector v = zokr::ZoU::rotatePoint(0, pathSpeed, 0, 0, angle);
        velocity.x = v.x;
        velocity.y = v.y;
    }
}

} // namespace tav

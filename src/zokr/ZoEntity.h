// The base of every node of the scene tree: position, flags, parent link with inherited offset and
// alpha, sort key, simple motion, path following and timers.
#pragma once

#include "zokr/ZoLife.h"
#include "zokr/ZoPath.h"
#include "zokr/ZoRect.h"
#include "zokr/ZoTimer.h"
#include "zokr/ZoVector.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zokr {

class ZoGroup;

class ZoEntity : public ZoRect, public std::enable_shared_from_this<ZoEntity> {
public:
    // Direction flags of the collision fields.
    static constexpr uint32_t NONE = 0;
    static constexpr uint32_t LEFT = 1;
    static constexpr uint32_t RIGHT = 2;
    static constexpr uint32_t UP = 4;
    static constexpr uint32_t DOWN = 8;
    static constexpr uint32_t ANY = 15;
    // A long frame changes speed fully but moves the entity by at most this many seconds' worth.
    static constexpr double MAX_VELOCITY_DT = 0.066;

    static constexpr uint32_t PATH_FORWARD = 0;
    static constexpr uint32_t PATH_BACKWARD = 1;
    static constexpr uint32_t PATH_LOOP_FORWARD = 0x10;
    static constexpr uint32_t PATH_LOOP_BACKWARD = 0x100;
    static constexpr uint32_t PATH_YOYO = 0x1000;
    static constexpr uint32_t PATH_HORIZONTAL_ONLY = 0x10000;
    static constexpr uint32_t PATH_VERTICAL_ONLY = 0x100000;

    bool visible = true;
    bool active = true;
    bool exists = true;
    bool solid = true;
    bool phased = false;
    uint32_t touching = NONE;
    uint32_t touched = NONE;
    // Set once by dispose and never cleared; the memory stays valid for whoever still holds it.
    bool disposed = false;
    // Spared by a group's disoseEx.
    bool keedEntity = false;
    // Drawn by a sprite cloud; groups skip it when drawing.
    bool drawInCloud = false;

    ZoPoint parentOffset;
    int32_t sortOffset = 0;
    double entityAlpha = 1;
    double parentEntityAlpha = 1;

    ZoVector velocity;
    ZoVector acceleration;
    ZoVector drag;
    ZoVector maxVelocity{
        std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    ZoVector pvelocity;
    double angle = 0;
    ZoRect offset;
    ZoPoint previous;
    ZoPoint center;
    bool stationary = false;
    // x, y are the smallest left and top; width, height the largest right and bottom edges.
    std::optional<ZoRect> worldBounds;

    std::shared_ptr<ZoPath> path;
    double pathSpeed = 0;
    double pathAngle = 0;

    explicit ZoEntity(double px = 0, double py = 0);
    ~ZoEntity() override = default;
    ZoEntity(const ZoEntity&) = delete;
    ZoEntity& operator=(const ZoEntity&) = delete;

    ZoEntity& make(double px, double py)
    {
        x = px;
        y = py;
        return *this;
    }

    // Where this entity's children take their parentOffset from: its global position by default.
    virtual void getParentOffset(ZoPoint& result) const;
    virtual int32_t sortIndex() const;
    virtual bool isLoaded() const { return true; }
    virtual void setVisible(bool b) { visible = b; }
    virtual void update();
    // Called in both drawing passes of the frame; the entity decides by its layer whether to draw.
    virtual void draw() { }
    virtual void destroy() { exists = false; }
    virtual void revive() { exists = true; }
    bool contains(double px, double py, double margin = 0) const override;
    // False unless both exist; on the global rectangles (a plain rectangle counts as global).
    bool overlaps(const ZoRect& other) const override;
    virtual double alpha() const { return entityAlpha; }
    virtual void setAlpha(double value) { entityAlpha = value; }
    // Marks the entity gone for good and ends its life: its guards do nothing from now on.
    virtual void dispose();
    // fn, run only while this entity lives and is not disposed: the guard of every asynchronous
    // callback it hands out (ZoLife::guard). While fn runs the entity is held, so that a callback
    // that closes its own owner finishes on live members.
    template <class Fn> auto guard(Fn fn) const
    {
        return life_.guard([self = this, fn = std::move(fn)](auto&&... args) mutable {
            const auto held = self->weak_from_this().lock();
            fn(std::forward<decltype(args)>(args)...);
        });
    }
    // For a part that hands out callbacks on the entity's behalf.
    const ZoLife& life() const { return life_; }

    double globalX() const { return x + parentOffset.x; }
    double globalY() const { return y + parentOffset.y; }
    void getPosWithOffset(ZoPoint& result) const;

    ZoEntity& setParent(
        const std::shared_ptr<ZoEntity>& newParent, bool withSortParent = false, int32_t sortOffsetValue = 1);
    void setSortParent(const std::shared_ptr<ZoEntity>& newSortParent, int32_t sortOffsetValue);
    std::shared_ptr<ZoEntity> parent() const { return parent_.lock(); }
    std::shared_ptr<ZoEntity> sortParent() const { return sortParent_.lock(); }
    // Keeps the entity where it was drawn: the parent offset moves into x and y.
    void resetParent();
    ZoEntity& removeParent();
    // The parent refresh of the update alone (used for culled list items).
    void updateParent();
    void stop() { velocity.clear(); }
    bool isTouching(uint32_t flags) const { return (touching & flags) != 0; }
    bool wasTouching(uint32_t flags) const { return (touched & flags) != 0; }

    // Paths.
    void followPath(std::shared_ptr<ZoPath> newPath, double speed = 0, uint32_t mode = PATH_FORWARD,
        bool autoRotate = false, bool arrivalCheck = false);
    void stopFollowingPath(bool destroyPath = false);
    void skipPath();
    int32_t calculatePathArrivalTime() const;
    bool existsPathMotion() const;
    // Moves on to the next point; the index of the new target, or -1 for none.
    virtual long advancePath(bool snap = true);
    virtual void updatePathMotion();
    long pathNodeIndex() const { return nodeIndex_; }

    // Timers.
    std::shared_ptr<ZoTimer> addTimer(
        double delay, std::function<void()> callback, uint32_t repeat = 1, double start = -1);
    void clearTimers();
    const std::vector<std::shared_ptr<ZoTimer>>& timers() const { return timers_; }

    // Scene-tree hooks that groups, models and swipe lists answer for themselves.
    virtual ZoGroup* asGroup() { return nullptr; }
    virtual const ZoGroup* asSwipeList() const { return nullptr; }
    // A group's scroll factor reaching a member being added.
    virtual void inheritScroll(const ZoPoint& groupScroll) { }
    // A group's scroll write reaching a member.
    virtual void receiveScroll(const std::shared_ptr<ZoPoint>& scroll) { }

    std::string toString() const override;
    virtual std::string className() const;

protected:
    void updateTimers();
    void updateMotion();
    // For an override of dispose that must stop the entity's callbacks before it lets go of its parts.
    void endLife() { life_.end(); }

private:
    void jumpLeadingNodes(const std::shared_ptr<ZoPath>& followed);

    ZoLife life_;
    std::weak_ptr<ZoEntity> parent_;
    std::weak_ptr<ZoEntity> sortParent_;
    long nodeIndex_ = 0;
    uint32_t pathMode_ = PATH_FORWARD;
    int pathIncrement_ = 1;
    bool autoRotate_ = false;
    // Game time after which a path followed with an arrival check is finished at once; 0 for none.
    uint32_t arrivalDeadline_ = 0;
    std::vector<std::shared_ptr<ZoTimer>> timers_;
    std::vector<std::shared_ptr<ZoTimer>> spareTimers_;
};

} // namespace zokr

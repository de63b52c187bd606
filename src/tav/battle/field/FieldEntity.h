// Something that stands or moves on the battle field, headless: position, size, drawing offset,
// velocity and acceleration, path following, an alpha fade, the depth key and the life flags.
// The motion follows the engine's entity rules exactly (the 0.066 s step cap, node arrival
// within speed × step, the fast rotation), because positions decide rule outcomes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tav {

class BattleClock;

struct FieldPoint {
    double x = 0;
    double y = 0;
};

struct FieldPathNode {
    double x = 0;
    double y = 0;
    // px/s; 0 keeps the speed in force; below 0 marks a leading node that is jumped to at once.
    double speed = 0;
    std::function<void()> callback;
};

class FieldEntity : public std::enable_shared_from_this<FieldEntity> {
public:
    static constexpr double MAX_STEP_SECONDS = 0.066;

    explicit FieldEntity(BattleClock& clock);
    virtual ~FieldEntity();
    FieldEntity(const FieldEntity&) = delete;
    FieldEntity& operator=(const FieldEntity&) = delete;

    // Motion, path and fade of one frame; nothing while game time stands still.
    virtual void update();
    virtual int32_t sortIndex() const;
    virtual void dispose()
    {
        disposed = true;
        exists = false;
    }

    void make(double px, double py)
    {
        x = px;
        y = py;
    }
    double centerX() const { return x + width / 2; }
    double centerY() const { return y + height / 2; }
    // The anchor at which effects are placed: the position less the drawing offset.
    FieldPoint getPosWithOffset() const { return {x - offset.x, y - offset.y}; }

    // The entity's one reusable path: cleared and refilled for every walk.
    void clearPath();
    void addPathNode(double px, double py, double speed = 0, std::function<void()> callback = {});
    // Moves the centre through the nodes; the way to the first node at `speed`, or at the node's
    // own speed when `speed` is 0.
    void followPath(double speed = 0);
    void stopFollowingPath();
    bool existsPathMotion() const;
    // Milliseconds still needed from the centre through the remaining nodes, truncated per leg.
    int32_t calculatePathArrivalTime() const;

    // The alpha moves linearly to `target` over ms of game time; a new fade replaces a running one.
    void fade(double ms, double target);
    bool isFading() const { return fadeActive_; }

    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    FieldPoint offset;
    FieldPoint velocity;
    FieldPoint acceleration;
    double alpha = 1;
    int32_t sortOffset = 0;
    bool visible = true;
    bool exists = true;
    bool disposed = false;
    // Current path speed in px/s; 0 when no path motion runs.
    double pathSpeed = 0;

protected:
    BattleClock& clock_;

private:
    void updateMotion(double dt);
    void updatePathMotion(double dt);
    void jumpLeadingNodes();
    // Steps to the next node; answers the new node index or -1 past the end.
    long advancePath();

    FieldPoint previousVelocity_;
    std::vector<FieldPathNode> path_;
    long nodeIndex_ = 0;
    // Incremented whenever the path is replaced, so a node callback that starts a new path is seen.
    uint32_t pathGeneration_ = 0;
    bool fadeActive_ = false;
    double fadeTarget_ = 1;
    double fadeDelta_ = 0;
};

} // namespace tav

// A timed change a sprite applies to itself frame by frame, with a time limit and an end callback.
#pragma once

#include <functional>
#include <memory>

namespace zokr {

class ZoSprite;

class ZoSpriteEffect {
public:
    // A duration of 0 or less sets no time limit.
    ZoSpriteEffect(double durationSeconds, std::function<void()> callback);
    virtual ~ZoSpriteEffect() = default;

    bool active = false;
    double duration;
    std::function<void()> callback;
    double countdown = 0;

    virtual void start();
    // The countdown: destroys the effect when its time is up.
    virtual void update();
    // Off, then the callback.
    virtual void destroy();
    virtual void setSprite(const std::shared_ptr<ZoSprite>& owner) { sprite_ = owner; }

protected:
    // The change per second that covers the difference in the duration; without a duration the
    // whole way is one step, and equal ends leave nothing to do.
    static double ratePerSecond(double difference, double seconds);
    // The owner, or none once it is gone.
    std::shared_ptr<ZoSprite> sprite() const { return sprite_.lock(); }

private:
    std::weak_ptr<ZoSprite> sprite_;
};

} // namespace zokr

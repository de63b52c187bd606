// A camera effect that runs for a while on game time and calls back when it ends.
#pragma once

#include <functional>

namespace zokr {

class ZoCamera;

class ZoCameraEffect {
public:
    virtual ~ZoCameraEffect() = default;

    bool active = false;
    double duration = 0;
    double remaining = 0;
    std::function<void()> callback;

    // Starting an active effect again restarts it; the earlier callback is dropped.
    void begin(double seconds, std::function<void()> fn);
    virtual void update(ZoCamera& camera);
    virtual void deactivate();
};

} // namespace zokr

// What models and fonts implement to re-upload what they keep after the GPU context was replaced.
#pragma once

namespace zokr {

class ZoLostContextHandler {
public:
    virtual ~ZoLostContextHandler() = default;
    virtual void resetOnLostContext() = 0;
};

} // namespace zokr

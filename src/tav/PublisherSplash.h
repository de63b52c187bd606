// The publisher's splash panel of the publisher edition, made by class name through the state
// registry ("PublisherLogoState") and run as a member of the first state, not pushed.
#pragma once

#include "zokr/ZoState.h"

#include <functional>

namespace tav {

class PublisherSplash : public zokr::ZoState {
public:
    static constexpr const char* CLASS_NAME = "PublisherLogoState";

    // Runs once the splash has been shown.
    virtual void setCallback(std::function<void()> done) = 0;
};

} // namespace tav

// An attribution SDK for tests: keeps every start and every event sent.
#pragma once

#include "platform/native/AttributionSdk.h"

#include <stdexcept>

namespace plat {

class FakeAttributionSdk : public AttributionSdk {
public:
    void start(const AttributionConfig& config) override
    {
        starts.push_back(config);
        if (failStart)
            throw std::runtime_error("attribution SDK failed to start");
    }
    void trackEvent(const AttributionEvent& event) override { events.push_back(event); }

    bool failStart = false;
    std::vector<AttributionConfig> starts;
    std::vector<AttributionEvent> events;
};

} // namespace plat

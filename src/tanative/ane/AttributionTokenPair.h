// An attribution event as the service knows it: one event token registered for the Android app
// and one for the iOS app.
#pragma once

#include <string>

namespace tanative {

struct AttributionTokenPair {
    std::string android;
    std::string ios;

    bool operator==(const AttributionTokenPair&) const = default;
};

} // namespace tanative

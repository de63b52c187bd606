// The attribution service's SDK, told by the operations the game uses: start it with a
// configuration, then send events (with callback parameters and revenue).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace plat {

struct AttributionConfig {
    std::string appToken;
    std::string environment;
    std::string logLevel;
};

struct AttributionEvent {
    std::string eventToken;
    std::vector<std::pair<std::string, std::string>> callbackParameters;
    std::optional<double> revenue;
    std::string currency;
};

class AttributionSdk {
public:
    virtual ~AttributionSdk() = default;

    virtual void start(const AttributionConfig& config) = 0;
    virtual void trackEvent(const AttributionEvent& event) = 0;
};

} // namespace plat

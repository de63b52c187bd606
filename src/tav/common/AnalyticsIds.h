// Where the analytics tracker's ids come from: the tracking id among the settings' other codes,
// and the player's public id as client id. The settings service and the player model answer it.
#pragma once

#include <optional>
#include <string>

namespace tav {

class AnalyticsIds {
public:
    virtual ~AnalyticsIds() = default;
    // The raw entry of the settings' dictionary of other codes; none when it has no such key.
    virtual std::optional<std::string> getAnalyticesCode(const std::string& key) const = 0;
    // The player's encoded user id in decimal; "" before a player is logged in.
    virtual std::string encodedUid() const = 0;
};

} // namespace tav

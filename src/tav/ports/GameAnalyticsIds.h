// The analytics tracker's ids: the tracking id among the settings' other codes, the logged-in
// player's public id.
#pragma once

#include "tav/common/AnalyticsIds.h"

namespace tav {

class GameAnalyticsIds : public AnalyticsIds {
public:
    std::optional<std::string> getAnalyticesCode(const std::string& key) const override;
    std::string encodedUid() const override;
};

} // namespace tav

// The engine's analytics pass-throughs on the game side: the tracker is made on first use from
// the platform's tracking id and the player's id, and every hit goes to it.
#pragma once

#include "tav/common/AnalyticsIds.h"
#include "tav/common/SimplestTracker.h"

#include "zokr/ZoHooks.h"

#include <memory>
#include <optional>

namespace tav {

class AnalyticsHook : public zokr::ZoAnalyticsHook {
public:
    static constexpr const char* KEY_ANDROID = "code.googleanalytics.android";
    static constexpr const char* KEY_IOS = "code.googleanalytics.ios";

    explicit AnalyticsHook(std::shared_ptr<const AnalyticsIds> ids);

    // False, and no tracker, while the settings hold no tracking id for the platform.
    bool createTracker(int platform) override;
    void sendScreenView(const std::string& name) override;
    void sendPageView(const std::string& page, const std::string& title) override;
    // The price goes out as the decimal text of the amount credited.
    void sendPurchaseItem(const std::string& itemCode, double price, const std::string& title) override;

    const SimplestTracker* tracker() const { return tracker_ ? &*tracker_ : nullptr; }

private:
    std::shared_ptr<const AnalyticsIds> ids_;
    std::optional<SimplestTracker> tracker_;
};

} // namespace tav

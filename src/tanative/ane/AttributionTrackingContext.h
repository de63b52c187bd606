// The game's one client of the attribution SDK: starts it once on a mobile platform and sends
// events, picking the token of a pair by platform. Events before set-up are dropped.
#pragma once

#include "platform/native/NativeRuntime.h"
#include "platform/process/ProcessReset.h"
#include "tanative/ane/AttributionTokenPair.h"

#include <memory>
#include <optional>
#include <string>

namespace tanative {

class AttributionTrackingContext {
public:
    static constexpr const char* CURRENCY = "JPY";
    static constexpr const char* ENVIRONMENT = "production";
    static constexpr const char* LOG_LEVEL = "verbose";
    static constexpr const char* PARAMETER_NAME = "param";

    // Takes the runtime's SDK; throws plat::NativeUnavailableError when there is none.
    static void bind(const std::shared_ptr<plat::NativeRuntime>& runtime);
    static void setup();
    static bool isSetUp();
    static void trackEvent(const AttributionTokenPair& pair, const std::optional<std::string>& parameter = std::nullopt);
    static void trackRevenue(const AttributionTokenPair& pair, double revenue, const std::optional<std::string>& parameter = std::nullopt);
    static void resetForTests();
    static inline const plat::ProcessReset processReset{&resetForTests};

    // The deployment's app tokens (config "attribution.androidAppToken", "attribution.iosAppToken").
    static std::string androidAppToken();
    static std::string iosAppToken();

private:
    static void send(const AttributionTokenPair& pair, std::optional<double> revenue, const std::optional<std::string>& parameter);
};

} // namespace tanative

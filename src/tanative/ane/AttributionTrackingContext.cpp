/*
 * Keeps the SDK handle and a started flag in one process-wide state that the static methods share.
 * bind stores the SDK, setup starts it, and both tracking calls go through send, which needs the
 * two earlier steps. The order is therefore bind, setup, then events.
 */
#include "tanative/ane/AttributionTrackingContext.h"

#include "platform/config/Config.h"
#include "zokr/Zo.h"

namespace tanative {

using zokr::Zo;

namespace {

struct State {
    std::shared_ptr<plat::AttributionSdk> sdk;
    bool setUp = false;
};

State& state()
{
    static State s;
    return s;
}

} // namespace

void AttributionTrackingContext::bind(const std::shared_ptr<plat::NativeRuntime>& runtime)
{
    auto sdk = runtime->attributionSdk();
    if (!sdk)
        throw plat::NativeUnavailableError("the attribution SDK does not exist on this platform");
    state().sdk = std::move(sdk);
}

void AttributionTrackingContext::setup()
{
    auto& s = state();
    // Without a bound SDK this returns before the flag is set, so a call made after bind can still
    // start it.
    if (!Zo::isMobilePlatform() || s.setUp || !s.sdk)
        return;
    // Marked before the start, so that a start that fails is not tried again.
    s.setUp = true;
    plat::AttributionConfig config;
    config.appToken = Zo::isAndroidPlatform() ? androidAppToken() : iosAppToken();
    config.environment = ENVIRONMENT;
    config.logLevel = LOG_LEVEL;
    s.sdk->start(config);
}

bool AttributionTrackingContext::isSetUp()
{
    return state().setUp;
}

void AttributionTrackingContext::trackEvent(const AttributionTokenPair& pair, const std::optional<std::string>& parameter)
{
    send(pair, std::nullopt, parameter);
}

void AttributionTrackingContext::trackRevenue(const AttributionTokenPair& pair, double revenue, const std::optional<std::string>& parameter)
{
    send(pair, revenue, parameter);
}

void AttributionTrackingContext::send(const AttributionTokenPair& pair, std::optional<double> revenue, const std::optional<std::string>& parameter)
{
    auto& s = state();
    if (!s.setUp || !s.sdk)
        return;
    plat::AttributionEvent event;
    event.eventToken = Zo::isAndroidPlatform() ? pair.android : pair.ios;
    // Tests for presence, not for a nonzero amount: a revenue of 0.0 still goes out with its
    // currency, while trackEvent passes none and leaves both fields alone.
    if (revenue) {
        event.revenue = *revenue;
        event.currency = CURRENCY;
    }
    // An empty parameter counts as none and adds no callback entry.
    if (parameter && !parameter->empty())
        event.callbackParameters.emplace_back(PARAMETER_NAME, *parameter);
    s.sdk->trackEvent(event);
}

void AttributionTrackingContext::resetForTests()
{
    // Drops the SDK as well as the flag, so bind must run again before setup can start anything.
    state() = State{};
}

std::string AttributionTrackingContext::androidAppToken()
{
    return plat::Config::instance().getString("attribution.androidAppToken", "");
}

std::string AttributionTrackingContext::iosAppToken()
{
    return plat::Config::instance().getString("attribution.iosAppToken", "");
}

} // namespace tanative

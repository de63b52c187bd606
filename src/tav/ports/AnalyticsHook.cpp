/*
 * Forwards screen, page and purchase events to a tracker that createTracker() builds on its first
 * success; until then each event is dropped, not queued.
 */
#include "tav/ports/AnalyticsHook.h"

#include "zokr/Zo.h"

#include <charconv>
#include <cmath>

namespace tav {

namespace {

std::string decimalText(double value)
{
    // to_chars would write infinities and NaN as words, so they become "0".
    if (!std::isfinite(value))
        return "0";
    char text[32];
    // Writes the shortest text that reads back as the same double, 4.99 as "4.99", without a
    // terminator, so the end pointer sets the length.
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

} // namespace

AnalyticsHook::AnalyticsHook(std::shared_ptr<const AnalyticsIds> ids) : ids_(std::move(ids)) {}

bool AnalyticsHook::createTracker(int platform)
{
    // A repeated call keeps the first tracker, whatever platform it names.
    if (tracker_)
        return true;
    if (!ids_ || (platform != zokr::Zo::PLATFORM_ANDROID && platform != zokr::Zo::PLATFORM_IOS))
        return false;
    auto trackingID = ids_->getAnalyticesCode(platform == zokr::Zo::PLATFORM_ANDROID ? KEY_ANDROID : KEY_IOS);
    if (!trackingID || trackingID->empty())
        return false;
    SimplestTracker::Application application{[] { return zokr::Zo::getLocale(); }, zokr::Zo::applicationVersion,
        zokr::Zo::appID};
    tracker_.emplace(std::move(application), *trackingID, ids_->encodedUid());
    return true;
}

void AnalyticsHook::sendScreenView(const std::string& name)
{
    if (tracker_)
        tracker_->sendScreenView(name);
}

void AnalyticsHook::sendPageView(const std::string& page, const std::string& title)
{
    if (tracker_)
        tracker_->sendPageview(page, title);
}

void AnalyticsHook::sendPurchaseItem(const std::string& itemCode, double price, const std::string& title)
{
    if (tracker_)
        tracker_->sendPurchaseItem(itemCode, decimalText(price), title);
}

} // namespace tav

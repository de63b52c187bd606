// The status codes that the game's own native extension reports, and the event kind that carries
// one error text. Status codes begin with their family: "iap" purchases, "iad" the ad banner,
// "ndb" native dialogs.
#pragma once

#include <string>

namespace tanative {

class TANativeEvent {
public:
    static constexpr const char* IAPEVENT_FAILED = "iap_purchaseFailed";
    static constexpr const char* IAPEVENT_SUCCEEDED = "iap_purchaseSucceeded";
    static constexpr const char* IAPEVENT_RESTORED = "iap_purchaseRestored";
    static constexpr const char* IAPEVENT_PRICELIST_SUCCEEDED = "iap_priceList";
    static constexpr const char* IAPEVENT_PRICELIST_FAILED = "iap_priceListFailed";
    static constexpr const char* IADEVENT_BANNERACTIONSHOULDBEGIN_NOTLEAVE = "iad_bannerActionShouldBegin_notLeave";
    static constexpr const char* IADEVENT_BANNERACTIONSHOULDBEGIN_WILLLEAVE = "iad_bannerActionShouldBegin_willLeave";
    static constexpr const char* IADEVENT_BANNERACTIONDIDFINISH = "iad_bannerActionDidFinish";
    static constexpr const char* IADEVENT_BANNERLOADFAILED = "iad_bannerLoadFailed";
    static constexpr const char* NDBEVENT_BUTTONCLICKED = "ndb_buttonClicked";
    static constexpr const char* NDBEVENT_DIALOGCANCELEDBYSYSTEM = "ndb_dialogCanceledBySystem";

    explicit TANativeEvent(std::string type, bool bubbles = false, bool cancelable = false, std::string error = "")
        : type(std::move(type)), bubbles(bubbles), cancelable(cancelable), error(std::move(error))
    {
    }

    std::string type;
    bool bubbles;
    bool cancelable;
    std::string error;
};

} // namespace tanative

// Web-analytics hits: screen views, page views and purchased items sent to the configured
// collector as plain GETs of its measurement protocol, fire and forget. With no collector in
// the config (the desktop default) nothing is sent.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tav {

class SimplestTracker {
public:
    // What the hits tell of the running application.
    struct Application {
        // The engine's locale at the time of the hit.
        std::function<std::string()> locale;
        std::string version;
        std::string id;
    };

    static constexpr const char* CONFIG_COLLECTOR = "analytics.collector";
    static constexpr const char* CONFIG_TRANSACTION_ID = "analytics.transactionId";
    static constexpr const char* DEFAULT_TRANSACTION_ID = "STRELV00001";
    static constexpr const char* STORE_NAME = "_ga";
    static constexpr const char* CLIENT_ID_KEY = "clientid";
    static constexpr const char* APPLICATION_NAME = "StrellvaneAdventure";

    // An empty client id takes the one stored on this device, made and stored on first use.
    SimplestTracker(Application application, std::string trackingID, std::string clientID = "");

    void sendPageview(const std::string& page, const std::string& title = "");
    void sendScreenView(const std::string& screenName);
    void sendPurchaseItem(const std::string& itemCode, const std::string& itemPrice, const std::string& title = "");

    const std::string& trackingID() const { return trackingID_; }
    const std::string& clientID() const { return clientID_; }

    // A random version-4 UUID in lower-case hex, 8-4-4-4-12.
    static std::string makeClientID();

private:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    static std::string storedClientID();
    void send(const Fields& fields);

    Application application_;
    std::string trackingID_;
    std::string clientID_;
    uint64_t lastRequest_ = 0;
};

} // namespace tav

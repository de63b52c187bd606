#include "tav/common/SimplestTracker.h"

#include "platform/config/Config.h"
#include "platform/crypto/Crypto.h"
#include "platform/http/Http.h"
#include "platform/store/Stores.h"
#include "zokr/ZoLogger.h"

#include <random>

namespace tav {

namespace {

void log(const std::string& line)
{
    zokr::ZoLogger::writeDebugLog(line);
}

// URI-component encoding, as the collector's protocol has it: its marks stay as they are.
std::string encode(const std::string& value)
{
    return plat::HttpClient::percentEncode(value, "!*'()");
}

std::string collectorBase()
{
    std::string host = plat::Config::instance().getString(SimplestTracker::CONFIG_COLLECTOR, "");
    if (host.empty())
        return host;
    if (!host.starts_with("http://") && !host.starts_with("https://"))
        host = "http://" + host;
    while (host.ends_with("/"))
        host.pop_back();
    return host;
}

// The client id may identify the device, so the log shows only enough of it to tell hits apart.
std::string redactedForLog(const std::string& query, const std::string& clientID)
{
    std::string shown = query;
    std::string field = "cid=" + encode(clientID);
    if (auto at = shown.find(field); at != std::string::npos && !clientID.empty())
        shown.replace(at, field.size(), "cid=" + encode(clientID.substr(0, 4)) + "...");
    return shown;
}

plat::Bytes randomBytes()
{
    try {
        return plat::Crypto::randomBytes(16);
    } catch (const std::exception& error) {
        log(std::string("analytics: the system random source failed: ") + error.what());
        std::random_device device;
        plat::Bytes bytes(16);
        for (auto& b : bytes)
            b = static_cast<uint8_t>(device());
        return bytes;
    }
}

} // namespace

SimplestTracker::SimplestTracker(Application application, std::string trackingID, std::string clientID)
    : application_(std::move(application))
    , trackingID_(std::move(trackingID))
    , clientID_(clientID.empty() ? storedClientID() : std::move(clientID))
{
}

std::string SimplestTracker::makeClientID()
{
    plat::Bytes bytes = randomBytes();
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    std::string hex = plat::Crypto::hexEncode(bytes);
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-"
        + hex.substr(20);
}

std::string SimplestTracker::storedClientID()
{
    log(std::string("analytics: opening the store ") + STORE_NAME);
    auto store = plat::Stores::open(STORE_NAME);
    if (store) {
        if (const auto* stored = store->get(CLIENT_ID_KEY))
            if (const auto* text = std::get_if<std::string>(stored); text && !text->empty())
                return *text;
    }
    std::string made = makeClientID();
    if (!store) {
        log(std::string("analytics: the store ") + STORE_NAME + " cannot be opened; the client id lasts this run");
        return made;
    }
    store->set(CLIENT_ID_KEY, made);
    if (!store->flush())
        log("analytics: the client id could not be saved; it lasts this run");
    return made;
}

void SimplestTracker::sendPageview(const std::string& page, const std::string& title)
{
    Fields fields{{"v", "1"}, {"tid", trackingID_}, {"cid", clientID_}, {"ul", application_.locale()},
        {"t", "pageview"}, {"dh", "localhost"}, {"cd", "test"}, {"dp", page}};
    if (!title.empty())
        fields.emplace_back("dt", title);
    send(fields);
}

void SimplestTracker::sendScreenView(const std::string& screenName)
{
    send({{"v", "1"}, {"t", "screenview"}, {"tid", trackingID_}, {"cid", clientID_}, {"an", APPLICATION_NAME},
        {"av", application_.version}, {"aid", application_.id}, {"cd", screenName}, {"hl", application_.locale()}});
}

void SimplestTracker::sendPurchaseItem(const std::string& itemCode, const std::string& itemPrice, const std::string& title)
{
    std::string transaction = plat::Config::instance().getString(CONFIG_TRANSACTION_ID, DEFAULT_TRANSACTION_ID);
    Fields fields{{"v", "1"}, {"tid", trackingID_}, {"cid", clientID_}, {"ul", application_.locale()}, {"t", "item"},
        {"ti", transaction}, {"in", itemCode}, {"ip", itemPrice}, {"dh", "localhost"}};
    if (!title.empty())
        fields.emplace_back("dt", title);
    send(fields);
}

void SimplestTracker::send(const Fields& fields)
{
    std::string base = collectorBase();
    if (base.empty())
        return;
    // Every value is escaped, not only the free texts: a "&" in a screen name or item code
    // must not start a field of its own.
    std::string query;
    for (const auto& [name, value] : fields) {
        if (!query.empty())
            query += '&';
        query += name + "=" + encode(value);
    }
    std::string collector = base + "/collect";
    log("request is: " + collector + "?" + redactedForLog(query, clientID_));
    try {
        plat::HttpRequest request;
        request.method = plat::HttpRequest::Method::Get;
        request.url = collector + "?" + query;
        lastRequest_ = plat::Http::client().start(std::move(request), [](plat::HttpResult&& result) {
            if (result.status > 0)
                log(result.status == 200 ? "the request was accepted" : "the request was not accepted");
            if (result.failure != plat::HttpFailure::None && result.status == 0)
                log("analytics: the request failed: " + result.error);
            else
                log("analytics: the request is complete");
        });
    } catch (const std::exception& error) {
        log(std::string("unable to load requested page: ") + error.what());
    }
}

} // namespace tav

/*
 * Holds the one HTTP client the process shares and builds it on first use. That path runs from
 * client() to makeDefault(), which gathers the certificate file, the redirect limit, the pinned
 * hosts and the limits of each kind into one settings object. The client gets those values once,
 * so a config change reaches it only after the held client has been reset and built again.
 */
#include "platform/http/Http.h"

#include "platform/config/Config.h"
#include "platform/http/curl/CurlHttpClient.h"

#include <arpa/inet.h>
#include <iostream>

namespace plat {

namespace {

// A static inside the function is constructed on the first call, so code that runs during static
// initialisation can use it too.
std::shared_ptr<HttpClient>& installed()
{
    static std::shared_ptr<HttpClient> client;
    return client;
}

// Indexed by the HttpKind value, so the order must follow the enum. A kind added without a name
// would leave a null pointer here, which limitKey must not append.
constexpr const char* KIND_NAMES[HTTP_KIND_COUNT] = {"packets", "settings", "pictures", "documents"};

std::shared_ptr<HttpClient> makeDefault()
{
    const Config& config = Config::instance();
    CurlSettings settings;
    settings.caFile = config.getString(Http::CONFIG_CA_FILE, "");
    settings.maxRedirects = config.getIntInRange(Http::CONFIG_MAX_REDIRECTS, Http::DEFAULT_MAX_REDIRECTS, 0,
                                                 Http::MAX_REDIRECTS_LIMIT);
    settings.resolve = Http::resolveEntries();
    for (size_t kind = 0; kind < HTTP_KIND_COUNT; ++kind)
        settings.limits[kind] = Http::limits(HttpKind(kind));
    return std::make_shared<CurlHttpClient>(std::move(settings));
}

bool isAddress(std::string text)
{
    // An IPv6 address may stand in square brackets, which inet_pton does not accept, so they are
    // taken off first.
    if (text.size() > 2 && text.front() == '[' && text.back() == ']')
        text = text.substr(1, text.size() - 2);
    // Sized for the larger of the two address forms; only the return value is used.
    unsigned char buffer[sizeof(in6_addr)];
    return inet_pton(AF_INET, text.c_str(), buffer) == 1 || inet_pton(AF_INET6, text.c_str(), buffer) == 1;
}

} // namespace

// The reference lasts while the client stays installed; install() and resetForTests() drop the
// holder's share of it.
HttpClient& Http::client()
{
    auto& client = installed();
    if (!client)
        client = makeDefault();
    return *client;
}

std::shared_ptr<HttpClient> Http::shared()
{
    // Called for its effect: it fills the holder, so the pointer returned is not null.
    client();
    return installed();
}

// Installing a null pointer acts like a reset: the next client() builds the default again.
void Http::install(std::shared_ptr<HttpClient> client) { installed() = std::move(client); }

void Http::resetForTests() { installed().reset(); }

std::string Http::limitKey(HttpKind kind, const char* limit)
{
    return std::string("http.") + KIND_NAMES[size_t(kind)] + "." + limit;
}

HttpLimits Http::limits(HttpKind kind)
{
    const Config& config = Config::instance();
    const HttpLimits fallback = HttpLimits::defaults()[size_t(kind)];
    constexpr int64_t GiB = 1024 * 1024 * 1024;
    HttpLimits limits;
    limits.maxBytes = size_t(config.getIntInRange(limitKey(kind, "maxBytes"), int64_t(fallback.maxBytes), 1024, GiB));
    // The config counts in seconds and the limits in milliseconds. A packet's default of 60000 is
    // offered as 60 and comes back as 60000; a default that is not a whole second would lose its
    // fraction.
    limits.totalMillis = config.getIntInRange(limitKey(kind, "totalSeconds"), fallback.totalMillis / 1000, 1, 3600) * 1000;
    limits.lowSpeedBytes = config.getIntInRange(limitKey(kind, "lowSpeedBytes"), fallback.lowSpeedBytes, 1, 1024 * 1024);
    limits.lowSpeedMillis
        = config.getIntInRange(limitKey(kind, "lowSpeedSeconds"), fallback.lowSpeedMillis / 1000, 1, 600) * 1000;
    return limits;
}

// "host:port:address", the address list separated by commas, as curl's resolve option reads it.
bool Http::isResolveEntry(const std::string& entry)
{
    const size_t first = entry.find(':');
    if (first == std::string::npos || first == 0)
        return false;
    // Only the first two colons split the entry, so the colons of an IPv6 address stay in the
    // address part.
    const size_t second = entry.find(':', first + 1);
    if (second == std::string::npos)
        return false;
    for (size_t i = 0; i < first; ++i) {
        const char c = entry[i];
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-'
            || c == '_';
        if (!ok)
            return false;
    }
    const std::string port = entry.substr(first + 1, second - first - 1);
    // The length and digit tests must come before stol, which throws on text without a number and
    // on values too large for a long.
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const long number = std::stol(port);
    if (number < 1 || number > 65535)
        return false;
    const std::string addresses = entry.substr(second + 1);
    if (addresses.empty())
        return false;
    // The bound includes the end of the text on purpose: after a trailing comma, start equals the
    // size, the piece is empty, and isAddress refuses it. With a plain "less than" such a list
    // would pass.
    for (size_t start = 0; start <= addresses.size();) {
        const size_t comma = addresses.find(',', start);
        const std::string one = addresses.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!isAddress(one))
            return false;
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return true;
}

std::vector<std::string> Http::resolveEntries()
{
    std::vector<std::string> entries;
    const auto resolve = Config::instance().get(CONFIG_RESOLVE);
    if (!resolve)
        return entries;
    if (!resolve->is_array()) {
        Config::instance().report(CONFIG_RESOLVE, "is not an array of texts; no host is pinned");
        return entries;
    }
    for (size_t i = 0; i < resolve->size(); ++i) {
        // One bad entry costs only itself: it is reported by its index, counted from 0, and the
        // rest are still used.
        const nlohmann::json& entry = (*resolve)[i];
        if (entry.is_string() && isResolveEntry(entry.get<std::string>()))
            entries.push_back(entry.get<std::string>());
        else
            Config::instance().report(CONFIG_RESOLVE, "entry " + std::to_string(i)
                                                          + " is not \"host:port:address\"; it is left out");
    }
    return entries;
}

} // namespace plat

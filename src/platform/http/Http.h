// The process-wide HTTP client: the libcurl client set up from the config file unless a test
// installs another.
#pragma once

#include "platform/http/HttpClient.h"
#include "platform/process/ProcessReset.h"

#include <memory>
#include <string>
#include <vector>

namespace plat {

class Http {
public:
    static HttpClient& client();
    // The same client, shared, for one that wraps it.
    static std::shared_ptr<HttpClient> shared();
    static void install(std::shared_ptr<HttpClient> client);
    static void resetForTests();
    static inline const ProcessReset processReset{&resetForTests};

    // The limits of a kind as the config sets them; a value out of its range keeps its default.
    static HttpLimits limits(HttpKind kind);
    // The config's "http.resolve" entries that have the form curl reads; the others are
    // reported and left out.
    static std::vector<std::string> resolveEntries();
    static bool isResolveEntry(const std::string& entry);

    // Config keys read when the default client is made.
    static constexpr const char* CONFIG_CA_FILE = "http.caFile";
    static constexpr const char* CONFIG_RESOLVE = "http.resolve";
    static constexpr const char* CONFIG_MAX_REDIRECTS = "http.maxRedirects";
    static constexpr long DEFAULT_MAX_REDIRECTS = 5;
    static constexpr long MAX_REDIRECTS_LIMIT = 20;
    // "http." + the kind's name + "." + the limit, e.g. "http.pictures.maxBytes".
    static std::string limitKey(HttpKind kind, const char* limit);
};

} // namespace plat

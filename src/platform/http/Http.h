// The process-wide HTTP client: the libcurl client set up from the config file unless a test
// installs another.
#pragma once

#include "platform/http/HttpClient.h"

#include <memory>

namespace plat {

class Http {
public:
    static HttpClient& client();
    static void install(std::shared_ptr<HttpClient> client);
    static void resetForTests();

    // Config keys read when the default client is made.
    static constexpr const char* CONFIG_CA_FILE = "http.caFile";
    static constexpr const char* CONFIG_RESOLVE = "http.resolve";
    static constexpr const char* CONFIG_MAX_REDIRECTS = "http.maxRedirects";
};

} // namespace plat

#include "platform/http/Http.h"

#include "platform/config/Config.h"
#include "platform/http/curl/CurlHttpClient.h"

namespace plat {

namespace {

std::shared_ptr<HttpClient>& installed()
{
    static std::shared_ptr<HttpClient> client;
    return client;
}

std::shared_ptr<HttpClient> makeDefault()
{
    const Config& config = Config::instance();
    CurlSettings settings;
    settings.caFile = config.getString(Http::CONFIG_CA_FILE, "");
    settings.maxRedirects = config.getInt(Http::CONFIG_MAX_REDIRECTS, 5);
    if (auto resolve = config.get(Http::CONFIG_RESOLVE); resolve && resolve->is_array()) {
        for (const auto& entry : *resolve)
            if (entry.is_string())
                settings.resolve.push_back(entry.get<std::string>());
    }
    return std::make_shared<CurlHttpClient>(std::move(settings));
}

} // namespace

HttpClient& Http::client()
{
    auto& client = installed();
    if (!client)
        client = makeDefault();
    return *client;
}

void Http::install(std::shared_ptr<HttpClient> client) { installed() = std::move(client); }

void Http::resetForTests() { installed().reset(); }

} // namespace plat

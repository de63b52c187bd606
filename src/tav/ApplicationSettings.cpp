/*
 * Works out which host to log in to and where static files are fetched. The resource base is one
 * value shared by the whole process: setResourceUrlBase writes it, or else the first
 * getResourceUrl builds it from the servlet host, and it then stays until it is set again or
 * reset.
 */
#include "tav/ApplicationSettings.h"

#include "tav/data/DataStorage.h"

#include "platform/config/Config.h"
#include "zokr/ZoLogger.h"

namespace tav {

namespace {

struct State {
    std::optional<std::string> resourceUrlBase;
};

State& state()
{
    static State s;
    return s;
}

void replaceFirst(std::string& text, const std::string& marker, const std::string& value)
{
    const size_t at = text.find(marker);
    if (at != std::string::npos)
        text.replace(at, marker.size(), value);
}

} // namespace

std::string ApplicationSettings::DEFAULT_SERVLET_HOST()
{
    return plat::Config::instance().getString(CONFIG_SERVLET_HOST, DEFAULT_SERVLET_HOST_VALUE);
}

std::string ApplicationSettings::getDefaultServletHost(int retry)
{
    // A remembered host wins whatever retry says; the number only counts when none, or an empty
    // one, is stored.
    if (const auto& last = DataStorage::getLastConnectedServletHost(); last && !last->empty())
        return *last;
    // The last three characters of "000" followed by the number.
    const std::string padded = "000" + std::to_string(FIRST_HOST_NUMBER + retry);
    std::string host = DEFAULT_SERVLET_HOST();
    // With retry 2 the padded text is "000103", so the default pattern becomes 127.0.0.103.
    replaceFirst(host, "%03d", padded.substr(padded.size() - 3));
    return host;
}

void ApplicationSettings::setResourceUrlBase(const std::string& url)
{
    state().resourceUrlBase = url;
    zokr::ZoLogger::writeDebugLog("\tset resourceUrlBase " + url);
}

std::string ApplicationSettings::getResourceUrl(const std::string& path)
{
    auto& base = state().resourceUrlBase;
    if (!base) {
        std::string host = getDefaultServletHost(0);
        // A host that already names a port keeps it.
        if (host.find(':') == std::string::npos)
            host += ":8080";
        std::string url = DEFAULT_RESOURCE_URL;
        replaceFirst(url, "%1$s", host);
        base = url;
        zokr::ZoLogger::writeDebugLog("\tuse DEFAULT_RESOURCE_URL " + url);
    }
    return *base + path;
}

void ApplicationSettings::resetForTests() { state() = State{}; }

} // namespace tav

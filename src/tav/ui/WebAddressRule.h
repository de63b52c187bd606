// Which web addresses the game hands to a web view: plain http and https addresses on a host of
// the game's own servers (the configured host pattern) or on a host that one of the settings'
// "url." texts names. Addresses come from server data (system mails, banners, the title's pages),
// so any other scheme or host is refused.
#pragma once

#include <optional>
#include <string>

namespace tav {

class WebAddressRule {
public:
    static constexpr const char* URL_TEXT_PREFIX = "url.";
    // Config key and default of the game servers' host name, "%03d" standing for the host number.
    static constexpr const char* CONFIG_SERVER_HOST = "server.hostPattern";
    static constexpr const char* DEFAULT_SERVER_HOST = "127.0.0.%03d";

    // The host of a plain http or https address, in lower case and without its port; none for any
    // other scheme, blanks or control characters, user information or an empty host.
    static std::optional<std::string> hostOf(const std::string& url);
    // Why the address may not be opened; none when it may.
    static std::optional<std::string> refusal(const std::string& url);

private:
    static bool isServerHost(const std::string& host);
    static bool isSettingsHost(const std::string& host);
};

} // namespace tav

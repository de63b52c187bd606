/*
 * Decides whether an address may be opened by cutting out its host and comparing that host alone
 * with the server pattern and the settings' addresses. Both sides of each comparison go through
 * the same lowering and port removal, so neither letter case nor a port makes a difference. Path
 * and query play no part in the match.
 */
#include "tav/ui/WebAddressRule.h"

#include "tav/data/GameSetting.h"

#include "platform/config/Config.h"

#include <algorithm>
#include <cctype>

namespace tav {

namespace {

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// host[:port] without the port; empty when the port is not a number.
std::string withoutPort(const std::string& authority)
{
    // "a.example:8080" gives "a.example"; "a.example:" gives an empty text, which hostOf() turns
    // down.
    const size_t colon = authority.rfind(':');
    if (colon == std::string::npos)
        return authority;
    const std::string port = authority.substr(colon + 1);
    if (port.empty() || !std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); }))
        return "";
    return authority.substr(0, colon);
}

bool hostCharacter(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.'; }

} // namespace

std::optional<std::string> WebAddressRule::hostOf(const std::string& url)
{
    // start is the length of the scheme, which must be written in lower case.
    size_t start = 0;
    if (url.rfind("https://", 0) == 0)
        start = 8;
    else if (url.rfind("http://", 0) == 0)
        start = 7;
    else
        return std::nullopt;
    // The whole address is checked, not just the host, so a blank in the path must come encoded as
    // %20.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F || c == '\\')
            return std::nullopt;
    // The authority ends at the first of these three, so a query right after the host is cut off
    // as well.
    const size_t end = url.find_first_of("/?#", start);
    const std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // "https://trusted.example@other.example/" would lead to the other host.
    if (authority.find('@') != std::string::npos)
        return std::nullopt;
    const std::string host = lower(withoutPort(authority));
    if (host.empty() || !std::all_of(host.begin(), host.end(), hostCharacter))
        return std::nullopt;
    return host;
}

std::optional<std::string> WebAddressRule::refusal(const std::string& url)
{
    const auto host = hostOf(url);
    if (!host)
        return "not a plain http or https address";
    if (isServerHost(*host) || isSettingsHost(*host))
        return std::nullopt;
    return "the host " + *host + " is none of the game's";
}

bool WebAddressRule::isServerHost(const std::string& host)
{
    const std::string pattern
        = lower(withoutPort(plat::Config::instance().getString(CONFIG_SERVER_HOST, DEFAULT_SERVER_HOST)));
    const size_t number = pattern.find("%03d");
    if (number == std::string::npos)
        return !pattern.empty() && host == pattern;
    const std::string head = pattern.substr(0, number);
    const std::string tail = pattern.substr(number + 4);
    // The length is compared first; it keeps the later positions and iterators within the host.
    if (host.size() != head.size() + 3 + tail.size() || host.compare(0, head.size(), head) != 0
        || host.compare(head.size() + 3, tail.size(), tail) != 0)
        return false;
    return std::all_of(host.begin() + long(head.size()), host.begin() + long(head.size() + 3),
                       [](unsigned char c) { return std::isdigit(c); });
}

bool WebAddressRule::isSettingsHost(const std::string& host)
{
    // Until settings are there, only the server pattern can admit a host.
    const auto& settings = GameSetting::def;
    if (!settings || !settings->dict)
        return false;
    // A text that is no plain web address has no host and so matches nothing.
    for (const auto* table : {&settings->dict->others, &settings->dict->uitext})
        for (const auto& [key, text] : *table)
            if (key.rfind(URL_TEXT_PREFIX, 0) == 0 && hostOf(text) == host)
                return true;
    return false;
}

} // namespace tav

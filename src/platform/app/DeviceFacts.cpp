/*
 * Gathers the device facts from the process environment. Locale names become language tags in
 * order of preference, and the first tag also decides the primary language; without a usable name
 * the defaults stay. The emulated platform is applied last, so it replaces the system name that
 * uname gave.
 */
#include "platform/app/DeviceFacts.h"

#include "platform/config/Config.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <sstream>

namespace plat {

std::string DeviceFacts::tagFromLocaleName(const std::string& localeName)
{
    // Drops the encoding and modifier: "ja_JP.UTF-8" becomes "ja_JP" and then "ja-JP", while
    // "C.UTF-8" becomes "C" and yields no tag.
    std::string name = localeName.substr(0, localeName.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX")
        return "";
    for (char& c : name)
        if (c == '_')
            c = '-';
    return name;
}

std::string DeviceFacts::primaryLanguage(const std::string& tag)
{
    std::string language = tag.substr(0, tag.find('-'));
    std::string rest = tag.size() > language.size() ? tag.substr(language.size() + 1) : "";
    if (language == "zh") {
        // The prefix test also accepts a script followed by a region: "zh-Hant-HK" leaves
        // "Hant-HK" and gives "zh-TW".
        if (rest == "TW" || rest == "HK" || rest == "MO" || rest.rfind("Hant", 0) == 0)
            return "zh-TW";
        return "zh-CN";
    }
    return language;
}

DeviceFacts DeviceFacts::fromEnvironment()
{
    DeviceFacts facts;
    std::vector<std::string> tags;
    if (const char* list = std::getenv("LANGUAGE")) {
        std::stringstream in(list);
        std::string item;
        while (std::getline(in, item, ':')) {
            std::string tag = tagFromLocaleName(item);
            if (!tag.empty())
                tags.push_back(tag);
        }
    }
    const char* lang = std::getenv("LC_ALL");
    // An empty LC_ALL counts as unset. The tag found here goes behind those from LANGUAGE and may
    // repeat one of them.
    if (!lang || !*lang)
        lang = std::getenv("LANG");
    if (lang) {
        std::string tag = tagFromLocaleName(lang);
        if (!tag.empty())
            tags.push_back(tag);
    }
    if (!tags.empty()) {
        facts.languages = tags;
        facts.language = primaryLanguage(tags.front());
    }
    utsname names{};
    if (uname(&names) == 0)
        facts.osName = std::string(names.sysname) + " " + names.release;
    facts.emulate(Config::instance().getString("platform.emulate", ""));
    return facts;
}

void DeviceFacts::emulate(const std::string& platform)
{
    if (platform == "ios") {
        runtimeVersion = "IOS 1,0,0,0";
        osName = "iPhone OS";
        manufacturer = "iOS";
    } else if (platform == "android") {
        runtimeVersion = "AND 1,0,0,0";
        osName = "Linux";
        manufacturer = "Android";
    }
}

} // namespace plat

// What the program knows of the device it runs on: OS, maker, languages, runtime version.
#pragma once

#include "platform/app/CanvasSize.h"

#include <string>
#include <vector>

namespace plat {

struct DeviceFacts {
    // Like a phone runtime's version text: three letters naming the platform, then the version.
    // Linux answers "LNX"; the config may emulate "IOS" or "AND".
    std::string runtimeVersion = "LNX 1,0,0,0";
    std::string osName = "Linux";
    std::string manufacturer = "Linux";
    // The primary language as a phone runtime names it ("en", "ja", "zh-CN", "zh-TW", ...).
    std::string language = "en";
    // The preferred languages, most preferred first, as language-REGION tags ("en-US").
    std::vector<std::string> languages{"en-US"};
    int screenResolutionX = CanvasSize::width;
    int screenResolutionY = CanvasSize::height;

    // Reads the languages from LANGUAGE (a colon list) and LANG, as the C library would, and
    // applies the platform that the config key "platform.emulate" names.
    static DeviceFacts fromEnvironment();
    // Poses as "ios" or "android" (runtime version, OS name, manufacturer); anything else
    // leaves the facts as they are.
    void emulate(const std::string& platform);
    // "en_US.UTF-8" -> "en-US"; "C" and "POSIX" -> "".
    static std::string tagFromLocaleName(const std::string& localeName);
    // "zh-TW" -> "zh-TW", "zh-Hant" -> "zh-TW", "zh" -> "zh-CN", "en-US" -> "en".
    static std::string primaryLanguage(const std::string& tag);
};

} // namespace plat

// The locale codes the game keys its editions, resource folders, fonts and layouts on.
#pragma once

#include <string>

namespace tav {

class CountryDesc {
public:
    // The home edition, and the engine's locale while none is set; every other code is the
    // publisher edition.
    static inline const std::string JA = "ja";
    // For this device language the start-up looks at the region of the first preferred language.
    static inline const std::string EN = "en";
    static inline const std::string KO = "ko";
    static inline const std::string TW = "zh-TW";
    static inline const std::string FR = "fr";
    static inline const std::string ID = "id";
    static inline const std::string PT = "pt";
    static inline const std::string TH = "th";
    static inline const std::string CN = "zh-CN";
    // Device languages the platform has no code for; "xu" is taken like "en", "xv" shares the
    // simplified-Chinese interface font.
    static inline const std::string UNKNOWN_XU = "xu";
    static inline const std::string UNKNOWN_XV = "xv";
};

} // namespace tav

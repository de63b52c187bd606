// One raid boss whose appearances are counted, read from its text form
// "bannerId:bannerName:restNum:isGuildRaidBattle" (12:Name:3:false).
#pragma once

#include <cstdint>
#include <string>

namespace tav {

class RaidAppearNumData {
public:
    // The appearances are not counted.
    static constexpr int32_t NOT_COUNTED = -1;

    // Fields past the fourth are ignored; a missing or digit-less number is 0, a missing name
    // empty, and only the exact text "true" marks a guild raid.
    explicit RaidAppearNumData(const std::string& text);

    int32_t bannerId = 0;
    std::string bannerName;
    int32_t restNum = 0;
    bool isGuildRaidBattle = false;
};

} // namespace tav

// The names of the settings files, relative to their roots: the packaged files under "rsrc/", the
// downloads under the game server's static path and the one cached copy. Each ends in the
// format's compatibility number.
#pragma once

#include "tav/data/compati/CompatibleDataIO.h"

#include <string>

namespace tav {

struct SettingFileNames {
    static constexpr const char* PACKAGED_HOME = "setting/0.dat";
    static constexpr const char* PACKAGED_PUBLISHER = "setting/0_en.dat";

    static std::string cached() { return "setting/setting.dat." + std::to_string(CompatibleDataIO::CURRENT_VERSION); }
    static std::string forLocale(const std::string& locale)
    {
        return "setting/setting.dat.0." + locale + "." + std::to_string(CompatibleDataIO::CURRENT_VERSION);
    }
    static std::string forVersion(int32_t version)
    {
        return "setting/setting.dat." + std::to_string(version) + "." +
               std::to_string(CompatibleDataIO::CURRENT_VERSION);
    }
};

} // namespace tav

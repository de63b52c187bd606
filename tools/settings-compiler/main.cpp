// Compiles the readable settings description into the settings files of the game:
//   strell-settings-compiler DATA_DIR PACKAGED_ROOT STATIC_ROOT
// e.g. data/settings build/rsrc build/static gives build/rsrc/setting/0.dat, 0_en.dat and
// build/static/setting/setting.dat.0.<locale>.31 and setting.dat.<version>.31.
#include "SettingsDescription.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: " << argv[0] << " DATA_DIR PACKAGED_ROOT STATIC_ROOT\n";
        return 2;
    }
    try {
        const auto description = strelltools::SettingsDescription::load(argv[1]);
        description.writeAll(argv[2], argv[3]);
        std::cout << "settings: " << description.files().size() << " files from " << argv[1] << '\n';
    } catch (const std::exception& error) {
        std::cerr << "settings-compiler: " << error.what() << '\n';
        return 1;
    }
    return 0;
}

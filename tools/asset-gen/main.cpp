// strell-asset-gen: writes the placeholder assets of catalogue.json into the folder that holds rsrc/.
//   strell-asset-gen --catalogue FILE --out FOLDER [--game data/settings/game.json] [--stamp FILE]
#include "tools/asset-gen/AssetCatalogue.h"

#include <fstream>
#include <iostream>
#include <string>

// Font lookups keep their caches for the process's life; a sanitizer build must not call that a leak.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

int main(int argc, char** argv)
{
    std::string catalogue, out, stamp, game;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--catalogue")
            catalogue = argv[i + 1];
        else if (option == "--out")
            out = argv[i + 1];
        else if (option == "--game")
            game = argv[i + 1];
        else if (option == "--stamp")
            stamp = argv[i + 1];
    }
    if (catalogue.empty() || out.empty()) {
        std::cerr << "usage: strell-asset-gen --catalogue FILE --out FOLDER [--game FILE] [--stamp FILE]\n";
        return 2;
    }
    try {
        const size_t written = assetgen::AssetCatalogue::read(catalogue, game).write(out);
        std::cout << "asset-gen: " << written << " files under " << out << "/rsrc\n";
        if (!stamp.empty())
            std::ofstream(stamp) << written << "\n";
    } catch (const std::exception& error) {
        std::cerr << "asset-gen: " << error.what() << "\n";
        return 1;
    }
    return 0;
}

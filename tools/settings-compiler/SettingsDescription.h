// The readable description of the game's settings under data/settings/ and the settings files made
// from it: the two packaged files, one download per locale and one per settings version.
//
//   game.json          the GameDef in its JSON form, without its dictionary
//   game/*.json        the definitions, each file a merge patch over game.json, in name order;
//                      a text may be given as {"ja": "…", "en": "…"}, and each file takes its locale's
//   texts/<locale>.json  a DictDef per locale whose texts exist, completed by every
//   texts/<locale>/*.json  in name order (one file per screen); a key given twice is a fault
//   editions.json      {"home": {...}, "publisher": {...}, "versions": [...]}: per edition the texts
//                      locale and a JSON merge patch over game.json; per later settings version
//                      a version number and a patch over the home edition
#pragma once

#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RecordCodec.h"
#include "tav/data/compati/SettingFileNames.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace strelltools {

struct SettingsFile {
    enum class Root { Packaged, Static };
    // The packaged files sit under the build's rsrc/, the downloads under the static files root
    // that the stand-in server serves as "/pelm/static/".
    Root root = Root::Packaged;
    std::string path;
    // The description the file was made from: game.json with its patches and its dictionary.
    tav::Json description;
    std::shared_ptr<tav::GameDef> def;

    // The whole file: one tagged GameDef in the layout the reader takes.
    std::vector<uint8_t> bytes() const;
};

class SettingsDescription {
public:
    // Reads and checks every file of the description; a fault names the file and the field.
    static SettingsDescription load(const std::filesystem::path& directory);

    const std::vector<SettingsFile>& files() const { return files_; }
    const SettingsFile* find(const std::string& path) const;

    // Writes every file below the two roots, leaving files whose bytes are unchanged untouched.
    void writeAll(const std::filesystem::path& packagedRoot, const std::filesystem::path& staticRoot) const;

private:
    std::vector<SettingsFile> files_;
};

} // namespace strelltools

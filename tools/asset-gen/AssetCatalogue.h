// Every placeholder file the build writes under rsrc/: the patterns of catalogue.json expanded over
// their id and name sets (and the locale folders where the locale rule applies), the packaged
// dummies, and broken files for the tests.
#pragma once

#include "platform/skeleton/PlaceholderArmature.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace assetgen {

struct Asset {
    enum class Kind { Picture, Armature, Sound, Silence, Document, Bytes, Copy };
    // Armatures: which bones and labels they carry.
    enum class Rig { Robo, Effect, Dummy };
    Kind kind = Kind::Bytes;
    // Relative to the folder that holds rsrc/.
    std::string path;
    // Pictures: the path in the "ja" folders, the locale of the variant ("" for none), the size and
    // the label drawn on it.
    std::string basePath;
    std::string locale;
    int width = 0;
    int height = 0;
    std::string label;
    Rig rig = Rig::Effect;
    double seconds = 0;
    nlohmann::json document;
    std::vector<uint8_t> bytes;
    // Copy: the file copied.
    std::string from;
};

class AssetCatalogue {
public:
    // Fails with std::runtime_error naming what is wrong in the file. With a game description
    // (data/settings/game.json), the sets named under "fromData" also take the ids of its tables.
    static AssetCatalogue read(const std::filesystem::path& catalogueFile, const std::filesystem::path& gameFile = {});

    const std::vector<Asset>& assets() const { return assets_; }
    const std::vector<std::string>& locales() const { return locales_; }
    // The ids or names of a set, as texts.
    const std::vector<std::string>& set(const std::string& name) const;
    // The asset at a path; nullptr when the catalogue has none.
    const Asset* find(const std::string& path) const;

    // Writes every asset below root; the number of files written.
    size_t write(const std::filesystem::path& root) const;
    static std::vector<uint8_t> render(const Asset& asset);
    // The placeholder armature of an armature asset: its colour is the fill colour of its path.
    static plat::PlaceholderArmature::Spec armatureSpec(const Asset& asset);

    static constexpr const char* DUMMY_PICTURE = "rsrc/test/dummy.png";
    static constexpr const char* DUMMY_MP3 = "rsrc/test/dummy.mp3";
    static constexpr const char* DUMMY_ARMATURE = "rsrc/test/_10.png";
    static constexpr const char* BROKEN_FOLDER = "rsrc/test/broken/";

private:
    void readSets(const nlohmann::json& sets);
    void readData(const nlohmann::json& fromData, const std::filesystem::path& gameFile);
    void addPictures(const nlohmann::json& patterns);
    void addArmatures(const nlohmann::json& patterns);
    void addSounds(const nlohmann::json& patterns);
    void addDocuments(const nlohmann::json& documents);
    void addPages(const nlohmann::json& pages);
    void addFonts(const nlohmann::json& fonts);
    void addDummies();
    void addBroken();
    // The folders of a pattern: as written, then each locale's where the locale rule applies.
    std::vector<std::pair<std::string, std::string>> folders(const nlohmann::json& pattern) const;
    void add(Asset asset);

    std::vector<std::string> locales_;
    std::map<std::string, std::vector<std::string>> sets_;
    std::vector<Asset> assets_;
    std::map<std::string, size_t> byPath_;
};

} // namespace assetgen

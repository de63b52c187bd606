// Every placeholder file the build writes under rsrc/: the patterns of catalogue.json expanded over
// their id and name sets (and the locale folders where the locale rule applies), the packaged
// dummies, and broken files for the tests.
#pragma once

#include "tools/asset-gen/Asset.h"

#include "platform/skeleton/PlaceholderArmature.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace assetgen {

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
    // The caption of a picture's name in a locale ("" for the "ja" folders): the locale's own, else
    // (but for Japanese) the English one; empty when the table has none. A shared picture, one file
    // for every language, shows the words every player reads ("any") where the table has them.
    std::string caption(const std::string& name, const std::string& locale, bool shared = false) const;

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
    void readKinds(const nlohmann::json& kinds);
    void readCaptions(const std::filesystem::path& file);
    void readDataCaptions(const nlohmann::json& rules, const nlohmann::json& game);
    void readRoboFacts(const nlohmann::json& game);
    // Kind, glyph and frames of a picture from the kind rules, the pattern and the set's entry.
    void describe(Asset& asset, const nlohmann::json& pattern, const nlohmann::json& entry) const;
    void readData(const nlohmann::json& fromData, const nlohmann::json& game);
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
    // What a set's entry says of its picture beyond its name (size, kind, glyph, frames).
    std::map<std::string, std::map<std::string, nlohmann::json>> entries_;
    // Kind rules in order: a name pattern ("*" for any text) and what it gives.
    std::vector<std::pair<std::string, nlohmann::json>> kinds_;
    // Caption table: picture name to locale to words.
    std::map<std::string, std::map<std::string, std::string>> captions_;
    // Robo facts by robo id (as text), from the game description.
    std::map<std::string, nlohmann::json> roboFacts_;
    std::vector<Asset> assets_;
    std::map<std::string, size_t> byPath_;
};

} // namespace assetgen

#include "tools/asset-gen/AssetCatalogue.h"

#include "tools/asset-gen/PlaceholderArt.h"

#include "tav/common/RoboArtComposer.h"
#include "tav/common/SoundEffectDesc.h"

#include "platform/bitmap/PngCodec.h"
#include "platform/skeleton/PlaceholderArmature.h"
#include "platform/skeleton/SkeletonFile.h"
#include "platform/store/FileBytes.h"
#include "platform/store/SafePath.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string_view>

namespace assetgen {

namespace {

const nlohmann::json& member(const nlohmann::json& object, const char* key)
{
    if (!object.is_object() || !object.contains(key))
        throw std::runtime_error(std::string("catalogue: missing \"") + key + "\" in " + object.dump());
    return object.at(key);
}

std::string fill(const std::string& file, const std::string& value)
{
    std::string out = file;
    const size_t at = out.find("{}");
    if (at != std::string::npos)
        out.replace(at, 2, value);
    return out;
}


std::string page(const std::string& title)
{
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + title + "</title></head>\n<body><h1>" + title
        + "</h1><p>Placeholder page.</p></body></html>\n";
}

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

nlohmann::json readJsonFile(const std::filesystem::path& file)
{
    const auto bytes = plat::FileBytes::read(file);
    nlohmann::json json = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!json.is_object())
        throw std::runtime_error("catalogue: " + file.string() + " is no JSON object");
    return json;
}

// The game description as the settings compiler reads it: game.json with the parts under the
// game/ folder beside it, each a merge patch over it, in name order.
nlohmann::json readGame(const std::filesystem::path& gameFile)
{
    nlohmann::json game = readJsonFile(gameFile);
    const std::filesystem::path parts = gameFile.parent_path() / "game";
    if (!std::filesystem::is_directory(parts))
        return game;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(parts))
        if (entry.path().extension() == ".json")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
        game.merge_patch(readJsonFile(file));
    return game;
}

} // namespace

AssetCatalogue AssetCatalogue::read(const std::filesystem::path& catalogueFile, const std::filesystem::path& gameFile)
{
    const auto bytes = plat::FileBytes::read(catalogueFile);
    const nlohmann::json root = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object())
        throw std::runtime_error("catalogue: " + catalogueFile.string() + " is no JSON object");
    AssetCatalogue catalogue;
    for (const auto& locale : member(root, "locales"))
        catalogue.locales_.push_back(locale.get<std::string>());
    catalogue.readSets(member(root, "sets"));
    catalogue.readKinds(root.value("kinds", nlohmann::json::array()));
    catalogue.readCaptions(catalogueFile.parent_path() / root.value("captions", "captions.json"));
    if (!gameFile.empty()) {
        const nlohmann::json game = readGame(gameFile);
        catalogue.readData(root.value("fromData", nlohmann::json::object()), game);
        catalogue.readDataCaptions(root.value("captionsFromData", nlohmann::json::array()), game);
        catalogue.readRoboFacts(game);
    }
    catalogue.addDummies();
    catalogue.addPictures(member(root, "pictures"));
    catalogue.addArmatures(member(root, "armatures"));
    catalogue.addSounds(member(root, "sounds"));
    catalogue.addDocuments(member(root, "documents"));
    catalogue.addPages(member(root, "pages"));
    catalogue.addFonts(member(root, "fonts"));
    catalogue.addBroken();
    return catalogue;
}

void AssetCatalogue::readSets(const nlohmann::json& sets)
{
    for (const auto& [name, values] : sets.items()) {
        auto& set = sets_[name];
        for (const auto& value : values) {
            // An entry is a name (or id), or an object whose "name" is one and whose other
            // members describe its picture.
            const nlohmann::json& key = value.is_object() ? member(value, "name") : value;
            const std::string text = key.is_string() ? key.get<std::string>() : key.dump();
            set.push_back(text);
            if (value.is_object())
                entries_[name][text] = value;
        }
    }
    // The clips of the sound-effect catalogue, each once.
    std::set<std::string> seen;
    auto& clips = sets_["soundEffects"];
    for (const auto& [effect, clip] : tav::SoundEffectDesc::entries())
        if (seen.insert(clip).second)
            clips.push_back(clip);
}


void AssetCatalogue::readData(const nlohmann::json& fromData, const nlohmann::json& game)
{
    for (const auto& [name, source] : fromData.items()) {
        const std::string table = member(source, "table").get<std::string>();
        if (!game.contains(table) || !game[table].is_object())
            continue;
        auto& set = sets_[name];
        std::set<std::string> known(set.begin(), set.end());
        const auto take = [&](std::string value) {
            if (known.insert(value).second)
                set.push_back(std::move(value));
        };
        for (const auto& [key, record] : game[table].items()) {
            // The ids that fields of each record list (the voices of a robo), in place of its key.
            if (source.contains("fields")) {
                for (const auto& field : source["fields"]) {
                    const std::string f = field.get<std::string>();
                    if (!record.is_object() || !record.contains(f))
                        continue;
                    const nlohmann::json& ids = record[f];
                    // A negative id is none; with "orKey" the record's own key stands in for it
                    // (a planet whose name picture is its own id's).
                    if (ids.is_number_integer() && ids.get<int64_t>() >= 0)
                        take(std::to_string(ids.get<int64_t>()));
                    else if (ids.is_number_integer() && source.value("orKey", false))
                        take(key);
                    for (const auto& id : ids.is_array() ? ids : nlohmann::json::array())
                        if (id.is_number_integer() && id.get<int64_t>() >= 0)
                            take(std::to_string(id.get<int64_t>()));
                }
                continue;
            }
            std::string value = key;
            // A robo shows the art of the robo its rsrc names, as the catalogue's art rule says.
            if (source.value("art", false)) {
                if (!record.is_object() || !record.contains("id") || !record["id"].is_number_integer())
                    throw std::runtime_error("catalogue: " + table + "." + key + " has no integer id");
                tav::RsrcRoboFacts def;
                def.id = record["id"].get<int32_t>();
                def.rsrc = record.value("rsrc", -1);
                value = std::to_string(tav::RoboArtComposer::roboArt(def).number);
            }
            take(std::move(value));
        }
    }
}

void AssetCatalogue::readKinds(const nlohmann::json& kinds)
{
    for (const auto& rule : kinds) {
        const std::string match = member(rule, "match").get<std::string>();
        member(rule, "kind");
        kinds_.emplace_back(match, rule);
    }
}

void AssetCatalogue::readCaptions(const std::filesystem::path& file)
{
    if (!std::filesystem::is_regular_file(file))
        return;
    const nlohmann::json table = readJsonFile(file);
    for (const auto& [name, words] : table.items()) {
        if (!words.is_object())
            throw std::runtime_error("catalogue: the caption of \"" + name + "\" is no object of locales");
        for (const auto& [locale, text] : words.items())
            captions_[name][locale] = text.get<std::string>();
    }
}

void AssetCatalogue::readDataCaptions(const nlohmann::json& rules, const nlohmann::json& game)
{
    // Captions that are names the game description gives (a planet's name picture shows its
    // title): each record of the table under the first of the id fields it has.
    for (const auto& rule : rules) {
        const std::string file = member(rule, "file").get<std::string>();
        const std::string table = member(rule, "table").get<std::string>();
        const std::string field = member(rule, "field").get<std::string>();
        if (!game.contains(table) || !game[table].is_object())
            continue;
        for (const auto& [key, record] : game[table].items()) {
            if (!record.is_object() || !record.contains(field) || !record[field].is_object())
                continue;
            std::string id = key;
            for (const auto& idField : rule.value("ids", nlohmann::json::array())) {
                const std::string f = idField.get<std::string>();
                if (record.contains(f) && record[f].is_number_integer() && record[f].get<int64_t>() >= 0) {
                    id = std::to_string(record[f].get<int64_t>());
                    break;
                }
            }
            for (const auto& [locale, text] : record[field].items())
                if (text.is_string())
                    captions_[fill(file, id)][locale] = text.get<std::string>();
        }
    }
}

namespace {

// Every integer under the key anywhere below a value (the robos of a zone's waves).
void collectIds(const nlohmann::json& value, const std::string& key, std::set<std::string>& out)
{
    if (value.is_object()) {
        for (const auto& [k, v] : value.items()) {
            if (k == key && v.is_number_integer())
                out.insert(std::to_string(v.get<int64_t>()));
            else
                collectIds(v, key, out);
        }
    } else if (value.is_array()) {
        for (const auto& v : value)
            collectIds(v, key, out);
    }
}

} // namespace

void AssetCatalogue::readRoboFacts(const nlohmann::json& game)
{
    if (!game.contains("roboTable") || !game["roboTable"].is_object())
        return;
    // A robo that only ever stands in a zone's waves is drawn as an enemy machine.
    std::set<std::string> enemies;
    collectIds(game.value("zoneTable", nlohmann::json::object()), "roboId", enemies);
    std::set<std::string> players;
    for (const char* table : {"gachaTable", "rule"})
        collectIds(game.value(table, nlohmann::json::object()), "roboId", players);
    const nlohmann::json weapons = game.value("weaponTable", nlohmann::json::object());
    for (const auto& [key, robo] : game["roboTable"].items()) {
        if (!robo.is_object())
            continue;
        nlohmann::json facts = nlohmann::json::object();
        const std::string weapon = std::to_string(robo.value("weaponId", 0));
        facts["range"] = weapons.contains(weapon) ? weapons[weapon].value("rangeType", 0) : 0;
        facts["param"] = robo.value("paramType", 0);
        facts["flying"] = robo.value("type", 0) == 1;
        facts["large"] = robo.value("size", 0) == 1;
        facts["enemy"] = enemies.count(key) > 0 && players.count(key) == 0 && robo.value("rarity", 0) == 0;
        roboFacts_[key] = facts;
    }
}

const std::vector<std::string>& AssetCatalogue::set(const std::string& name) const
{
    auto it = sets_.find(name);
    if (it == sets_.end())
        throw std::runtime_error("catalogue: no set \"" + name + "\"");
    return it->second;
}

const Asset* AssetCatalogue::find(const std::string& path) const
{
    auto it = byPath_.find(path);
    return it == byPath_.end() ? nullptr : &assets_[it->second];
}

std::string AssetCatalogue::caption(const std::string& name, const std::string& locale, bool shared) const
{
    auto it = captions_.find(name);
    if (it == captions_.end())
        return {};
    if (shared)
        if (auto words = it->second.find("any"); words != it->second.end())
            return words->second;
    // The "ja" folders show the Japanese caption, English ones the English; the other locales
    // repeat English where the table has nothing of theirs.
    const std::string own = locale.empty() ? "ja" : locale;
    if (auto words = it->second.find(own); words != it->second.end())
        return words->second;
    if (own == "ja")
        return {};
    auto english = it->second.find("en");
    return english == it->second.end() ? std::string() : english->second;
}

namespace {

// A name pattern where "*" stands for any text.
bool matches(std::string_view pattern, std::string_view name)
{
    const size_t star = pattern.find('*');
    if (star == std::string_view::npos)
        return pattern == name;
    if (name.substr(0, star) != pattern.substr(0, star))
        return false;
    const std::string_view rest = pattern.substr(star + 1);
    for (size_t at = star; at <= name.size(); ++at)
        if (matches(rest, name.substr(at)))
            return true;
    return false;
}

} // namespace

void AssetCatalogue::describe(Asset& asset, const nlohmann::json& pattern, const nlohmann::json& entry) const
{
    // The first kind rule that matches the name, then the pattern's own members, then the entry's.
    nlohmann::json said = nlohmann::json::object();
    for (const auto& [match, rule] : kinds_) {
        if (matches(match, asset.label)) {
            said = rule;
            break;
        }
    }
    for (const nlohmann::json* over : {&pattern, &entry})
        for (const char* key : {"kind", "glyph", "frames"})
            if (over->is_object() && over->contains(key))
                said[key] = (*over)[key];
    asset.style = said.value("kind", "panel");
    asset.glyph = said.value("glyph", "");
    if (said.contains("frames")) {
        asset.columns = std::max(1, said["frames"].at(0).get<int>());
        asset.rows = std::max(1, said["frames"].at(1).get<int>());
    }
}

std::vector<std::pair<std::string, std::string>> AssetCatalogue::folders(const nlohmann::json& pattern) const
{
    const std::string folder = member(pattern, "folder").get<std::string>();
    std::vector<std::pair<std::string, std::string>> out{{folder, ""}};
    if (pattern.value("locale", false))
        for (const auto& locale : locales_)
            out.emplace_back(folder + "_" + locale, locale);
    return out;
}

void AssetCatalogue::add(Asset asset)
{
    if (!plat::SafePath::isSafeRelative(asset.path))
        throw std::runtime_error("catalogue: bad path \"" + asset.path + "\"");
    // A later pattern for the same path replaces the earlier one.
    if (auto it = byPath_.find(asset.path); it != byPath_.end()) {
        assets_[it->second] = std::move(asset);
        return;
    }
    byPath_[asset.path] = assets_.size();
    assets_.push_back(std::move(asset));
}

void AssetCatalogue::addDummies()
{
    Asset picture;
    picture.kind = Asset::Kind::Picture;
    picture.path = picture.basePath = DUMMY_PICTURE;
    picture.width = picture.height = 64;
    picture.label = "dummy";
    picture.style = "dummy";
    add(picture);
    Asset armature;
    armature.kind = Asset::Kind::Armature;
    armature.rig = Asset::Rig::Dummy;
    armature.path = armature.basePath = DUMMY_ARMATURE;
    armature.width = armature.height = 64;
    armature.label = "dummy";
    armature.style = "machine";
    add(armature);
    Asset sound;
    sound.kind = Asset::Kind::Silence;
    sound.path = DUMMY_MP3;
    sound.seconds = 0.5;
    add(sound);
}

void AssetCatalogue::addPictures(const nlohmann::json& patterns)
{
    static const nlohmann::json none = nlohmann::json::object();
    for (const auto& pattern : patterns) {
        const std::string file = member(pattern, "file").get<std::string>();
        const auto& size = member(pattern, "size");
        const nlohmann::json sizes = pattern.value("sizes", nlohmann::json::object());
        const std::string folder = member(pattern, "folder").get<std::string>();
        const std::string setName = member(pattern, "set").get<std::string>();
        const auto entries = entries_.find(setName);
        for (const auto& value : set(setName)) {
            const std::string name = fill(file, value);
            const nlohmann::json* entry = &none;
            if (entries != entries_.end())
                if (auto it = entries->second.find(value); it != entries->second.end())
                    entry = &it->second;
            const auto& own = entry->contains("size") ? entry->at("size") : sizes.contains(value) ? sizes.at(value) : size;
            for (const auto& [where, locale] : folders(pattern)) {
                Asset asset;
                asset.kind = Asset::Kind::Picture;
                asset.path = where + "/" + name + ".png";
                asset.basePath = folder + "/" + name + ".png";
                asset.locale = locale;
                asset.width = own.at(0).get<int>();
                asset.height = own.at(1).get<int>();
                asset.label = name;
                describe(asset, pattern, *entry);
                asset.shared = !pattern.value("locale", false);
                asset.caption = caption(name, locale, asset.shared);
                if (pattern.value("facts", false))
                    if (auto facts = roboFacts_.find(value); facts != roboFacts_.end())
                        asset.facts = facts->second;
                add(asset);
            }
        }
    }
}

void AssetCatalogue::addArmatures(const nlohmann::json& patterns)
{
    for (const auto& pattern : patterns) {
        const std::string file = member(pattern, "file").get<std::string>();
        const std::string rig = member(pattern, "kind").get<std::string>();
        const auto& size = member(pattern, "size");
        for (const auto& value : set(member(pattern, "set").get<std::string>())) {
            for (const auto& [where, locale] : folders(pattern)) {
                Asset asset;
                asset.kind = Asset::Kind::Armature;
                asset.rig = rig == "robo" ? Asset::Rig::Robo : rig == "show" ? Asset::Rig::Show : Asset::Rig::Effect;
                asset.path = where + "/" + fill(file, value) + ".png";
                asset.basePath = member(pattern, "folder").get<std::string>() + "/" + fill(file, value) + ".png";
                asset.locale = locale;
                asset.width = size.at(0).get<int>();
                asset.height = size.at(1).get<int>();
                asset.label = fill(file, value);
                asset.style = pattern.value("style", rig == "robo" ? "machine" : "burst");
                if (auto facts = roboFacts_.find(value); rig == "robo" && facts != roboFacts_.end())
                    asset.facts = facts->second;
                add(asset);
            }
        }
    }
}

void AssetCatalogue::addSounds(const nlohmann::json& patterns)
{
    for (const auto& pattern : patterns) {
        const std::string file = member(pattern, "file").get<std::string>();
        for (const auto& value : set(member(pattern, "set").get<std::string>())) {
            for (const auto& [where, locale] : folders(pattern)) {
                Asset asset;
                asset.kind = Asset::Kind::Sound;
                asset.path = where + "/" + fill(file, value) + ".mp3";
                asset.seconds = member(pattern, "seconds").get<double>();
                add(asset);
            }
        }
    }
}

void AssetCatalogue::addDocuments(const nlohmann::json& documents)
{
    for (const auto& document : documents) {
        for (const auto& [where, locale] : folders(document)) {
            Asset asset;
            asset.kind = Asset::Kind::Document;
            asset.path = where + "/" + member(document, "file").get<std::string>() + ".json";
            asset.document = member(document, "content");
            add(asset);
        }
    }
}

void AssetCatalogue::addPages(const nlohmann::json& pages)
{
    for (const auto& entry : pages) {
        Asset asset;
        asset.kind = Asset::Kind::Bytes;
        asset.path = member(entry, "path").get<std::string>();
        asset.bytes = bytesOf(page(member(entry, "title").get<std::string>()));
        add(asset);
    }
}

void AssetCatalogue::addFonts(const nlohmann::json& fonts)
{
    for (const auto& entry : fonts) {
        Asset asset;
        asset.kind = Asset::Kind::Copy;
        asset.path = member(entry, "path").get<std::string>();
        asset.from = member(entry, "from").get<std::string>();
        add(asset);
    }
}

void AssetCatalogue::addBroken()
{
    const std::string folder = BROKEN_FOLDER;
    Asset small;
    small.basePath = "rsrc/test/broken";
    small.width = small.height = 32;
    small.style = "dummy";
    const auto good = plat::PngCodec::encode(PlaceholderArt::picture(small));
    auto broken = [&](const std::string& name, std::vector<uint8_t> bytes) {
        Asset asset;
        asset.kind = Asset::Kind::Bytes;
        asset.path = folder + name;
        asset.bytes = std::move(bytes);
        add(asset);
    };
    broken("truncated.png", std::vector<uint8_t>(good.begin(), good.begin() + long(good.size() / 2)));
    // Pixel data changed behind its checksum.
    auto corrupt = good;
    const std::string idat = "IDAT";
    auto at = std::search(corrupt.begin(), corrupt.end(), idat.begin(), idat.end());
    for (int i = 4; at != corrupt.end() && i < 12 && at + i < corrupt.end(); ++i)
        at[i] ^= 0x5A;
    broken("corrupt.png", corrupt);
    broken("empty.png", {});
    // A skeleton file whose armature text does not parse.
    const std::string text = "{\"armatures\": [";
    std::vector<uint8_t> chunk{plat::SkeletonFile::VERSION, plat::SkeletonFile::ENCODING_JSON};
    chunk.insert(chunk.end(), text.begin(), text.end());
    broken("bad_skeleton.png",
           plat::PngCodec::encode(PlaceholderArt::picture(small), {{plat::SkeletonFile::CHUNK, chunk}}));
    broken("not.json", bytesOf("{\"image\": {\"images\": [\"title_main\""));
    broken("not_a_font.ttf", bytesOf("this is no font"));
    broken("not_a_sound.mp3", bytesOf("this is no sound"));
}

plat::PlaceholderArmature::Spec AssetCatalogue::armatureSpec(const Asset& asset)
{
    plat::PlaceholderArmature::Spec spec;
    spec.name = asset.label;
    spec.width = asset.width;
    spec.height = asset.height;
    spec.color = PlaceholderArt::fillColor(asset.basePath);
    spec.picture = PlaceholderArt::armatureBody(asset);
    switch (asset.rig) {
    case Asset::Rig::Robo:
        spec.anchor = plat::PlaceholderArmature::Anchor::Feet;
        spec.bones = plat::PlaceholderArmature::roboBones();
        spec.labels = plat::PlaceholderArmature::roboLabels();
        break;
    case Asset::Rig::Effect:
        spec.labels = plat::PlaceholderArmature::effectLabels();
        break;
    case Asset::Rig::Dummy:
        spec.bones = plat::PlaceholderArmature::roboBones();
        spec.labels = plat::PlaceholderArmature::dummyLabels();
        break;
    case Asset::Rig::Show:
        // The gacha's capsule (its start, then one play of a single or a multi draw) and the
        // rarity celebrations with their loops.
        spec.labels = {{"start", 1.2f, 1},         {"single", 1.0f, 1},        {"multi", 1.4f, 1},
                       {"rare", 0.8f, 1},          {"rare_loop", 1.0f, 0},     {"gekirare", 0.8f, 1},
                       {"gekirare_loop", 1.0f, 0}, {"gekirare_rare5", 0.8f, 1}, {"gekirare_rare5_loop", 1.0f, 0}};
        break;
    }
    return spec;
}

std::vector<uint8_t> AssetCatalogue::render(const Asset& asset)
{
    switch (asset.kind) {
    case Asset::Kind::Picture:
        return plat::PngCodec::encode(PlaceholderArt::picture(asset));
    case Asset::Kind::Armature:
        return plat::PlaceholderArmature::write(armatureSpec(asset));
    case Asset::Kind::Sound:
        return PlaceholderArt::tone(asset.path, asset.seconds);
    case Asset::Kind::Silence:
        return PlaceholderArt::silence(asset.seconds);
    case Asset::Kind::Document:
        return bytesOf(asset.document.dump(1) + "\n");
    case Asset::Kind::Copy:
        return plat::FileBytes::read(asset.from);
    case Asset::Kind::Bytes:
        break;
    }
    return asset.bytes;
}

size_t AssetCatalogue::write(const std::filesystem::path& root) const
{
    for (const auto& asset : assets_)
        plat::FileBytes::write(root / asset.path, render(asset));
    return assets_.size();
}

} // namespace assetgen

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
    if (!gameFile.empty())
        catalogue.readData(root.value("fromData", nlohmann::json::object()), gameFile);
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
        for (const auto& value : values)
            set.push_back(value.is_string() ? value.get<std::string>() : value.dump());
    }
    // The clips of the sound-effect catalogue, each once.
    std::set<std::string> seen;
    auto& clips = sets_["soundEffects"];
    for (const auto& [effect, clip] : tav::SoundEffectDesc::entries())
        if (seen.insert(clip).second)
            clips.push_back(clip);
}

void AssetCatalogue::readData(const nlohmann::json& fromData, const std::filesystem::path& gameFile)
{
    const auto bytes = plat::FileBytes::read(gameFile);
    nlohmann::json game = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!game.is_object())
        throw std::runtime_error("catalogue: " + gameFile.string() + " is no JSON object");
    // The definitions stand in parts beside it (game/*.json), each a merge patch, in name order,
    // as the settings compiler reads them.
    const std::filesystem::path partsFolder = gameFile.parent_path() / gameFile.stem();
    if (std::filesystem::is_directory(partsFolder)) {
        std::vector<std::filesystem::path> parts;
        for (const auto& entry : std::filesystem::directory_iterator(partsFolder))
            if (entry.path().extension() == ".json")
                parts.push_back(entry.path());
        std::sort(parts.begin(), parts.end());
        for (const auto& part : parts) {
            const auto partBytes = plat::FileBytes::read(part);
            game.merge_patch(nlohmann::json::parse(partBytes.begin(), partBytes.end()));
        }
    }
    for (const auto& [name, source] : fromData.items()) {
        const std::string table = member(source, "table").get<std::string>();
        if (!game.contains(table) || !game[table].is_object())
            continue;
        auto& set = sets_[name];
        std::set<std::string> known(set.begin(), set.end());
        for (const auto& [key, record] : game[table].items()) {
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
            if (known.insert(value).second)
                set.push_back(value);
        }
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
    add(picture);
    Asset armature;
    armature.kind = Asset::Kind::Armature;
    armature.rig = Asset::Rig::Dummy;
    armature.path = armature.basePath = DUMMY_ARMATURE;
    armature.width = armature.height = 64;
    armature.label = "dummy";
    add(armature);
    Asset sound;
    sound.kind = Asset::Kind::Silence;
    sound.path = DUMMY_MP3;
    sound.seconds = 0.5;
    add(sound);
}

void AssetCatalogue::addPictures(const nlohmann::json& patterns)
{
    for (const auto& pattern : patterns) {
        const std::string file = member(pattern, "file").get<std::string>();
        const auto& size = member(pattern, "size");
        const nlohmann::json sizes = pattern.value("sizes", nlohmann::json::object());
        const std::string folder = member(pattern, "folder").get<std::string>();
        for (const auto& value : set(member(pattern, "set").get<std::string>())) {
            const std::string name = fill(file, value);
            const auto& own = sizes.contains(value) ? sizes.at(value) : size;
            for (const auto& [where, locale] : folders(pattern)) {
                Asset asset;
                asset.kind = Asset::Kind::Picture;
                asset.path = where + "/" + name + ".png";
                asset.basePath = folder + "/" + name + ".png";
                asset.locale = locale;
                asset.width = own.at(0).get<int>();
                asset.height = own.at(1).get<int>();
                asset.label = name;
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
            Asset asset;
            asset.kind = Asset::Kind::Armature;
            asset.rig = rig == "robo" ? Asset::Rig::Robo : Asset::Rig::Effect;
            asset.path = asset.basePath = member(pattern, "folder").get<std::string>() + "/" + fill(file, value) + ".png";
            asset.width = size.at(0).get<int>();
            asset.height = size.at(1).get<int>();
            asset.label = fill(file, value);
            add(asset);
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
    const auto good = plat::PngCodec::encode(PlaceholderArt::picture("rsrc/test/broken", "", 32, 32, "x"));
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
           plat::PngCodec::encode(PlaceholderArt::picture("rsrc/test/broken", "", 32, 32, "x"), {{plat::SkeletonFile::CHUNK, chunk}}));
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
    }
    return spec;
}

std::vector<uint8_t> AssetCatalogue::render(const Asset& asset)
{
    switch (asset.kind) {
    case Asset::Kind::Picture:
        return plat::PngCodec::encode(
            PlaceholderArt::picture(asset.basePath, asset.locale, asset.width, asset.height, asset.label));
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

/*
 * Reads a folder of JSON sources and turns it into a list of settings files, which can then be
 * written out. readSources gathers the game, the editions and the texts of each locale into one
 * Sources. From that, edition builds a patched copy of the game with one locale's dictionary, and
 * makeFile turns the copy into a GameDef. SettingsDescription::load runs these steps for the
 * packaged files, then the locales, then the versions. writeAll works on the finished list, so a
 * fault found while loading surfaces before a file is written.
 */
#include "SettingsDescription.h"

#include "tav/data/compati/CompatibleDataIO.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace strelltools {

using tav::DescriptionError;
using tav::Json;
using tav::SettingFileNames;

namespace {

Json readJson(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw DescriptionError("cannot read " + file.string());
    // The parser's own message does not say which file it was reading, so the error is rethrown
    // with the file's name in front.
    try {
        return Json::parse(in);
    } catch (const Json::exception& error) {
        throw DescriptionError(file.string() + " is not valid JSON: " + error.what());
    }
}

// The result refers into `object`, which must outlive it; `where` serves the error message alone.
const Json& member(const Json& object, const char* key, const std::string& where)
{
    if (!object.is_object() || !object.contains(key))
        throw DescriptionError(where + " needs \"" + key + "\"");
    return object.at(key);
}

// Filled once by readSources and then only read: edition patches a copy of `game`, so one
// edition's patch does not leak into the next.
struct Sources {
    std::filesystem::path directory;
    Json game;
    Json editions;
    std::map<std::string, Json> texts;

    // Throws for a locale without texts instead of falling back; load picks the substitute locale
    // before it gets here.
    const Json& textsFor(const std::string& locale) const
    {
        const auto it = texts.find(locale);
        if (it == texts.end())
            throw DescriptionError("no texts/" + locale + ".json nor texts/" + locale + "/ in " + directory.string());
        return it->second;
    }
};

// A text given in every locale, {"ja": "…", "en": "…"}, in place of a plain text: the description
// of a definition holds its texts side by side and each settings file takes its locale's.
bool isLocalizedText(const Json& value)
{
    if (!value.is_object() || !value.contains("ja") || !value.contains("en"))
        return false;
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string& key = it.key();
        // "ja" and "zh-TW" pass, "jpn" and "name" do not. One key of another shape makes the whole
        // object ordinary data, even with "ja" and "en" beside it. The cast to uint8_t keeps bytes
        // above 127 from reaching islower as negative numbers, which it does not accept.
        const bool localeLike = (key.size() == 2 || (key.size() == 5 && key[2] == '-')) &&
                                std::islower(uint8_t(key[0])) && std::islower(uint8_t(key[1]));
        if (!localeLike || !it.value().is_string())
            return false;
    }
    return true;
}

// Every localized text becomes the locale's, or the English one where the locale has none.
void localize(Json& value, const std::string& locale)
{
    if (isLocalizedText(value)) {
        // The chosen text lives inside the value being replaced, so it is copied out before the
        // assignment. Afterwards the value is a plain string, and a second pass leaves it alone.
        value = Json(value.contains(locale) ? value.at(locale) : value.at("en"));
        return;
    }
    if (value.is_object() || value.is_array())
        for (Json& element : value)
            localize(element, locale);
}

// Folds one texts file into its locale's dictionary. Sections merge key by key, so that each screen
// may bring its own file; a text given twice is a fault, since which one wins would hang on names.
void mergeTexts(Json& into, const Json& part, const std::string& path, std::map<std::string, std::string>& origins,
                const std::string& file)
{
    if (!part.is_object())
        throw DescriptionError(file + (path.empty() ? "" : " " + path) + " needs an object");
    for (auto it = part.begin(); it != part.end(); ++it) {
        // The readable path of the key for messages and for `origins`: "menu" at the top, then
        // "menu[title]" one level down.
        const std::string where = path.empty() ? it.key() : path + "[" + it.key() + "]";
        // A key not seen before comes into being here as null, so null below means "not given
        // yet".
        Json& target = into[it.key()];
        // A new section starts empty and is filled by the recursion instead of being copied whole.
        // That way each text below it gets its own entry in `origins`, which a later clash message
        // needs.
        if (target.is_null() && it.value().is_object()) {
            target = Json::object();
            origins[where] = file;
        }
        if (target.is_object() && it.value().is_object()) {
            mergeTexts(target, it.value(), where, origins, file);
            continue;
        }
        // Two values clash unless both are objects or one is null. A text against a section is a
        // clash too.
        if (!target.is_null() && !it.value().is_null())
            throw DescriptionError(file + ": " + where + " is already given in " + origins[where]);
        // A null in the file does not overwrite a text given earlier, but it still leaves its key
        // in the dictionary when nothing else gave one.
        if (!it.value().is_null() || target.is_null()) {
            target = it.value();
            origins[where] = file;
        }
    }
}

// Each locale's texts: texts/<locale>.json, then every texts/<locale>/*.json in name order.
void readTexts(const std::filesystem::path& directory, std::map<std::string, Json>& texts)
{
    const std::filesystem::path root = directory / "texts";
    // Without the folder the map stays empty, and the fault shows up when textsFor is asked for a
    // locale.
    if (!std::filesystem::is_directory(root))
        return;
    std::map<std::string, std::vector<std::filesystem::path>> files;
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            // The folder may list "ja/" before "ja.json", so the single file goes to the front and
            // the parts to the back. Either way the order is ja.json, ja/a.json, ja/b.json.
            files[entry.path().stem().string()].insert(files[entry.path().stem().string()].begin(), entry.path());
        } else if (entry.is_directory()) {
            std::vector<std::filesystem::path> parts;
            for (const auto& part : std::filesystem::directory_iterator(entry.path()))
                if (part.is_regular_file() && part.path().extension() == ".json")
                    parts.push_back(part.path());
            std::sort(parts.begin(), parts.end());
            auto& locale = files[entry.path().filename().string()];
            locale.insert(locale.end(), parts.begin(), parts.end());
        }
    }
    for (const auto& [locale, paths] : files) {
        Json merged = Json::object();
        // Kept per locale: the same key in two locales is no clash.
        std::map<std::string, std::string> origins;
        for (const auto& path : paths)
            mergeTexts(merged, readJson(path), "", origins,
                       "texts/" + std::filesystem::relative(path, root).generic_string());
        texts[locale] = std::move(merged);
    }
}

Sources readSources(const std::filesystem::path& directory)
{
    Sources sources;
    sources.directory = directory;
    sources.game = readJson(directory / "game.json");
    // The definitions are kept in parts under game/, each a merge patch over game.json, in name order.
    if (std::filesystem::is_directory(directory / "game")) {
        std::vector<std::filesystem::path> parts;
        for (const auto& entry : std::filesystem::directory_iterator(directory / "game"))
            if (entry.path().extension() == ".json")
                parts.push_back(entry.path());
        // Directory iteration has no fixed order, and a later patch overrides an earlier one, so
        // without the sort the result could differ between machines.
        std::sort(parts.begin(), parts.end());
        for (const auto& part : parts)
            sources.game.merge_patch(readJson(part));
    }
    sources.editions = readJson(directory / "editions.json");
    readTexts(directory, sources.texts);
    return sources;
}

SettingsFile makeFile(SettingsFile::Root root, std::string path, Json description, const std::string& source)
{
    SettingsFile file;
    file.root = root;
    file.path = std::move(path);
    file.def = std::make_shared<tav::GameDef>();
    file.def->fromJson(description, source);
    // Moved after fromJson has read it; the other way round fromJson would see an emptied value.
    file.description = std::move(description);
    return file;
}

// game.json under an edition's patch, with the dictionary of `textsLocale`.
Json edition(const Sources& sources, const std::string& name, const std::string& textsLocale)
{
    const Json& settings = member(sources.editions, name.c_str(), "editions.json");
    Json game = sources.game;
    if (settings.contains("patch"))
        game.merge_patch(settings.at("patch"));
    // Set after the patch, so this dictionary replaces one the patch may bring. Localizing comes
    // last, so texts from the patch are resolved as well.
    game["dict"] = sources.textsFor(textsLocale);
    localize(game, textsLocale);
    return game;
}

// Gives the strings of rule.localeCode and skips other entries. A missing or differently shaped
// list counts as no locales.
std::vector<std::string> localesOf(const Json& game)
{
    std::vector<std::string> locales;
    if (game.contains("rule") && game["rule"].contains("localeCode") && game["rule"]["localeCode"].is_array())
        for (const Json& locale : game["rule"]["localeCode"])
            if (locale.is_string())
                locales.push_back(locale.get<std::string>());
    return locales;
}

void checkLocaleName(const std::string& locale)
{
    // The locale ends up in a file name.
    if (locale.empty() || locale.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-_") !=
                              std::string::npos)
        throw DescriptionError("locale \"" + locale + "\" is not a plain locale code");
}

void writeIfChanged(const std::filesystem::path& file, const std::vector<uint8_t>& bytes)
{
    {
        // The old file is read in a block of its own, so it is closed before the rename below. A
        // missing file fails the test and gets written.
        std::ifstream in(file, std::ios::binary);
        if (in && std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}) == bytes)
            return;
    }
    std::filesystem::create_directories(file.parent_path());
    // The new bytes go to a file beside the target, which then takes its name, so a failed write
    // does not leave the target half written.
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out)
            throw std::runtime_error("cannot write " + temporary.string());
    }
    std::filesystem::rename(temporary, file);
}

} // namespace

// Encodes `def` anew on each call; `description` plays no part in the bytes.
std::vector<uint8_t> SettingsFile::bytes() const
{
    tav::ByteBuffer buffer;
    tav::CompatibleDataIO::encode(buffer, tav::Value::record(def));
    return buffer.takeBytes();
}

SettingsDescription SettingsDescription::load(const std::filesystem::path& directory)
{
    const Sources sources = readSources(directory);
    SettingsDescription description;
    auto add = [&](SettingsFile::Root root, std::string path, Json game, const std::string& source) {
        description.files_.push_back(makeFile(root, std::move(path), std::move(game), source));
    };

    // This is both the dictionary of the home edition and the one locale whose download is built
    // from that edition.
    const std::string homeTexts = member(member(sources.editions, "home", "editions.json"), "texts", "home");
    const std::string publisherTexts =
        member(member(sources.editions, "publisher", "editions.json"), "texts", "publisher");
    const Json home = edition(sources, "home", homeTexts);
    add(SettingsFile::Root::Packaged, SettingFileNames::PACKAGED_HOME, home, "home");
    add(SettingsFile::Root::Packaged, SettingFileNames::PACKAGED_PUBLISHER,
        edition(sources, "publisher", publisherTexts), "publisher");

    // One download per offered locale: the home edition for its own locale, the publisher edition
    // for every other, with the locale's texts where they exist and the publisher's otherwise.
    std::set<std::string> done;
    // Home locales come first and repeats are dropped below: ["ja", "en"] and ["en", "fr"] give
    // ja, en, fr.
    std::vector<std::string> locales = localesOf(home);
    for (const std::string& locale : localesOf(edition(sources, "publisher", publisherTexts)))
        locales.push_back(locale);
    for (const std::string& locale : locales) {
        if (!done.insert(locale).second)
            continue;
        checkLocaleName(locale);
        const bool isHome = locale == homeTexts;
        // With home texts "ja" and publisher texts "en", a locale "fr" without texts gets the
        // publisher edition with the English dictionary, still under the file name for "fr".
        const std::string texts = sources.texts.count(locale) ? locale : publisherTexts;
        add(SettingsFile::Root::Static, SettingFileNames::forLocale(locale),
            edition(sources, isHome ? "home" : "publisher", texts), "locale " + locale);
    }

    // files_[0] is the packaged home file, as it was added first; adding another before it would
    // name this download after the wrong version.
    add(SettingsFile::Root::Static, SettingFileNames::forVersion(description.files_[0].def->version), home,
        "home version");
    if (sources.editions.contains("versions")) {
        for (const Json& later : sources.editions.at("versions")) {
            const Json& version = member(later, "version", "editions.json versions");
            if (!version.is_number_integer())
                throw DescriptionError("editions.json versions: \"version\" needs an integer");
            // Each version starts from the home edition, not from the version before it, so
            // patches do not add up.
            Json game = home;
            if (later.contains("patch"))
                game.merge_patch(later.at("patch"));
            // The home texts are already plain strings; this pass resolves those the patch
            // brought.
            localize(game, homeTexts);
            // Written after the patch, so that the number in the record matches the one in the
            // file name even if the patch sets a version.
            game["version"] = version;
            add(SettingsFile::Root::Static, SettingFileNames::forVersion(version.get<int32_t>()), game,
                "version " + version.dump());
        }
    }
    return description;
}

// Compares the path without its root and gives the first match, or null. The pointer is into
// files_ and lasts no longer than this description.
const SettingsFile* SettingsDescription::find(const std::string& path) const
{
    for (const SettingsFile& file : files_)
        if (file.path == path)
            return &file;
    return nullptr;
}

void SettingsDescription::writeAll(const std::filesystem::path& packagedRoot,
                                   const std::filesystem::path& staticRoot) const
{
    for (const SettingsFile& file : files_)
        writeIfChanged((file.root == SettingsFile::Root::Packaged ? packagedRoot : staticRoot) / file.path,
                       file.bytes());
}

} // namespace strelltools

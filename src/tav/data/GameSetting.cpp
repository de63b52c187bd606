/*
 * Obtains the settings file and makes it current, then removes cached resources that the new file
 * declares stale. Control starts in setup, setupForLocale or setupForVersion. The last two go
 * through download, which parses the bytes, saves them, swaps `def` and calls refreshCache. All
 * steps share the static `def`, `language` and the loader held in loaderSlot. The order matters:
 * the old refresh version must be read before `def` is replaced, and `language` must be set before
 * the stale paths are built.
 */
#include "tav/data/GameSettingInternal.h"

namespace tav {

using namespace gamesetting_internal;

// ---- obtaining, caching, refreshing ----

void GameSetting::setLoader(std::shared_ptr<GameSettingLoader> loader)
{
    loaderSlot() = std::move(loader);
}

// Puts the static state back to null and empty. Afterwards getRefreshCacheLatestVersion answers 0
// again, and downloads are refused until setLoader supplies a new loader.
void GameSetting::resetForTests()
{
    def.reset();
    language.clear();
    realmoneymark.clear();
    loaderSlot().reset();
    PlanetDefWrapper::resetForTests();
}

std::shared_ptr<GameDef> GameSetting::parse(const std::vector<uint8_t>& bytes)
{
    ByteBuffer buffer(bytes.data(), bytes.size());
    const Value root = CompatibleDataIO::read(buffer);
    // Any other top value would leave the game without settings; it is as bad as a torn file.
    auto parsed = root.recordAs<GameDef>();
    if (!parsed)
        throw DecodeError("the settings file holds no settings root but " + root.toString());
    return parsed;
}

void GameSetting::setup(Completed completed, bool showLoading)
{
    // A first value so that `language` is filled before anything has loaded; a successful locale
    // download replaces it.
    language = systemLanguage();
    const auto loader = loaderSlot();
    if (!loader) {
        ZoLogger::writeDebugLog("GameSetting.setup: no settings loader");
        if (completed)
            completed();
        return;
    }
    loader->finishLoading();
    loader->loadLocalGameSetting([completed, showLoading](const GameSettingLoader::Bytes& bytes) {
        std::shared_ptr<GameDef> parsed;
        try {
            // Absent bytes are parsed as an empty file, so a missing file and a damaged one take
            // the same path.
            parsed = parse(bytes ? *bytes : std::vector<uint8_t>());
        } catch (const std::exception& error) {
            ZoLogger::writeDebugLog(std::string("cached setting broken: ") + error.what());
            const auto loader = loaderSlot();
            loader->clearGameSettingCache();
            // Without a cached file this reads the packaged one; an error here goes back to the
            // loader, which retries and finally reports the corruption.
            loader->loadLocalGameSetting([completed](const GameSettingLoader::Bytes& packaged) {
                def = parse(packaged ? *packaged : std::vector<uint8_t>());
                if (completed)
                    completed();
            });
            // The fallback ends here, so neither the loading icon nor the locale download follows,
            // and `language` keeps the system value.
            return;
        }
        // The cached settings become current before the download starts. They stay in use if it
        // fails, and their refresh versions are what the downloaded file is compared with.
        def = std::move(parsed);
        if (showLoading && zokr::ZoHooks::loadingIcon)
            zokr::ZoHooks::loadingIcon->show();
        setupForLocale(zokr::Zo::getLocale(), completed);
    });
}

void GameSetting::setupForLocale(const std::string& locale, Completed completed)
{
    download({DownloadKind::Locale, locale, 0, SettingFileNames::forLocale(locale)}, std::move(completed), 1);
}

void GameSetting::setupForVersion(int32_t version, Completed completed)
{
    download({DownloadKind::Version, "", version, SettingFileNames::forVersion(version)}, std::move(completed), 1);
}

void GameSetting::download(const Download& request, Completed completed, int attempt)
{
    const auto loader = loaderSlot();
    // A locale from outside names the file; one that would leave the static path is refused.
    if (!loader || !plat::SafePath::isSafeRelative(request.path)) {
        ZoLogger::writeDebugLog("setting download refused: " + request.path);
        if (completed)
            completed();
        return;
    }
    // The request and the completion are captured by copy: `request` refers to a temporary of the
    // calling function, while the loader may run the callback after that function has returned.
    auto onBytes = [request, completed, attempt](const GameSettingLoader::Bytes& bytes) {
        const std::vector<uint8_t> none;
        const std::vector<uint8_t>& got = bytes ? *bytes : none;
        std::shared_ptr<GameDef> parsed;
        try {
            parsed = parse(got);
        } catch (const std::exception& error) {
            // The cached file is only replaced by a file that parsed, so the good cache survives.
            zokr::Zo::traceLog(error, "setting download broken (attempt " + std::to_string(attempt) + "): " + request.path);
            // Attempts count from 1. With a limit of 5, broken files on attempts 1 to 4 start
            // another download, and the fifth only runs the completion.
            if (attempt < DOWNLOAD_ATTEMPTS)
                download(request, completed, attempt + 1);
            else if (completed)
                completed();
            return;
        }
        // Must come before `def` is replaced. Read afterwards, it would equal the new file's
        // latest version and refreshCache would return without deleting anything.
        const int32_t previous = getRefreshCacheLatestVersion();
        // A file that cannot be kept is still used for this run.
        if (const auto loader = loaderSlot())
            loader->saveGameSettingCache(got);
        def = std::move(parsed);
        // Set only after the parse succeeded, and before refreshCache, because the planet name
        // paths depend on it.
        if (request.kind == DownloadKind::Locale)
            language = request.locale;
        refreshCache(previous);
        if (completed)
            completed();
    };
    // A failed transfer ends the request at once; only bytes that arrived but did not parse are
    // fetched again.
    auto onError = [path = request.path, completed]() {
        ZoLogger::writeDebugLog("setting download failed: " + path);
        if (completed)
            completed();
    };
    // The loader receives the locale or the version, not the path; here the path serves for the
    // check above and the log texts.
    if (request.kind == DownloadKind::Locale)
        loader->downloadLocaleGameSetting(request.locale, std::move(onBytes), std::move(onError));
    else
        loader->downloadGameSetting(request.version, std::move(onBytes), std::move(onError));
}

// The highest key of the refresh table, or 0 without settings or entries, so a first download
// counts as coming from version 0.
int32_t GameSetting::getRefreshCacheLatestVersion()
{
    if (!def || def->refreshCacheTable.empty())
        return 0;
    int32_t latest = std::numeric_limits<int32_t>::min();
    for (const auto& entry : def->refreshCacheTable)
        latest = std::max(latest, entry.first);
    return latest;
}

// The lowest key of the refresh table; without entries it is NO_REFRESH_ID, the largest int32_t.
int32_t GameSetting::getRefreshCacheMinimumVersion()
{
    int32_t minimum = NO_REFRESH_ID;
    if (def)
        for (const auto& entry : def->refreshCacheTable)
            minimum = std::min(minimum, entry.first);
    return minimum;
}

void GameSetting::refreshCache(int32_t previous)
{
    if (!def)
        return;
    const int32_t minimum = getRefreshCacheMinimumVersion();
    const int32_t latest = getRefreshCacheLatestVersion();
    // Tested before the minimum is used: an empty table has latest 0 and minimum NO_REFRESH_ID,
    // and would otherwise call for a wipe.
    if (latest <= previous)
        return;
    // Entries between `previous` and the table's start may have been dropped, so single deletions
    // would not be enough. With keys 5 to 9, a previous version of 3 wipes the folder, while 6
    // deletes only what entries 7, 8 and 9 name.
    bool wipe = minimum > previous;
    if (!wipe) {
        for (const auto& [key, entry] : def->refreshCacheTable) {
            if (!entry || entry->id <= previous)
                continue;
            try {
                for (const auto& path : refreshCachePaths(*entry))
                    executeRefreshCache(path);
            } catch (const std::exception& error) {
                ZoLogger::writeDebugLog(std::string("delete cache failed ... ") + error.what());
                // One failing entry does not stop the loop; the later entries are still worked
                // through before the folder is wiped.
                wipe = true;
            }
        }
    }
    if (wipe)
        clearResourceDirectory();
}

std::vector<std::string> GameSetting::refreshCachePaths(const RefreshCacheDef& entry)
{
    std::vector<std::string> paths;
    // Each id yields one path per prefix: battle item 7 gives battleitem7.png, r_battleitem7.png
    // and s_battleitem7.png, all below rsrc/battleitem/.
    auto byId = [&paths](const std::optional<std::vector<int32_t>>& ids, std::initializer_list<const char*> prefixes,
                         const char* suffix) {
        if (!ids)
            return;
        for (const int32_t id : *ids)
            for (const char* prefix : prefixes)
                paths.push_back(prefix + std::to_string(id) + suffix);
    };
    auto byName = [&paths](const std::optional<std::vector<std::string>>& names, const char* prefix,
                           const char* suffix) {
        if (!names)
            return;
        for (const auto& name : *names)
            paths.push_back(prefix + name + suffix);
    };
    byId(entry.ability, {"rsrc/ability/ability"}, ".png");
    byId(entry.battleitem,
         {"rsrc/battleitem/battleitem", "rsrc/battleitem/r_battleitem", "rsrc/battleitem/s_battleitem"}, ".png");
    byId(entry.boost, {"rsrc/boost/boost", "rsrc/boost/boost_big"}, ".png");
    byName(entry.effect, "rsrc/effect/", ".png");
    byId(entry.emo, {"rsrc/emo/"}, ".png");
    byId(entry.field, {"rsrc/field/bg"}, ".png");
    byId(entry.gacha, {"rsrc/gacha/picture"}, ".png");
    byName(entry.image, "rsrc/image/", ".png");
    byName(entry.music, "rsrc/music/", ".mp3");
    byName(entry.other, "rsrc/other/", ".png");
    if (entry.planet) {
        // The planet picture is shared by all languages, the name picture is not. Planet 3 under
        // "en" gives rsrc/planet/planet3.png and rsrc/planet_en/planetname3.png; under "ja" both
        // lie in rsrc/planet/. Name pictures of other languages are not listed.
        const std::string nameFolder = language == "ja" ? "rsrc/planet/" : "rsrc/planet_" + language + "/";
        for (const int32_t id : *entry.planet) {
            paths.push_back("rsrc/planet/planet" + std::to_string(id) + ".png");
            paths.push_back(nameFolder + "planetname" + std::to_string(id) + ".png");
        }
    }
    byId(entry.stage, {"rsrc/stage/stage"}, ".png");
    byName(entry.test, "rsrc/test/", ".png");
    byName(entry.ui, "rsrc/ui/", ".png");
    byId(entry.upgrade, {"rsrc/upgrade/upgrade"}, ".png");
    byId(entry.voice, {"rsrc/voice/"}, ".mp3");
    byId(entry.robo, {"rsrc/robo/_", "rsrc/robo/cutin", "rsrc/robo/face", "rsrc/robo/rob"}, ".png");
    byName(entry.dialog, "rsrc/dialog/", ".png");
    return paths;
}

void GameSetting::executeRefreshCache(const std::string& path)
{
    const auto loader = loaderSlot();
    if (!loader)
        return;
    // Names come from the downloaded file: one that would reach outside the cache is an error of
    // its entry, which then has the whole resource cache wiped instead.
    const auto file = plat::SafePath::resolve(loader->getCacheDirectory(), path);
    if (!file)
        throw std::runtime_error("refused cache path " + path);
    // The status is taken without following links, so a link is removed itself and not its target.
    // A file that was never cached is no error, but a failed removal throws, which makes
    // refreshCache wipe the folder.
    if (std::filesystem::symlink_status(*file).type() != std::filesystem::file_type::not_found)
        std::filesystem::remove(*file);
}

void GameSetting::clearResourceDirectory()
{
    const auto loader = loaderSlot();
    if (!loader)
        return;
    // The error code keeps a failed wipe from throwing, so download still reaches its completion.
    std::error_code error;
    std::filesystem::remove_all(loader->getCacheDirectory() / "rsrc", error);
    if (error)
        ZoLogger::writeDebugLog("clear resource cache failed: " + error.message());
}

} // namespace tav

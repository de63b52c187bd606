// Obtaining, caching and refreshing the settings file against a fake resource loader over a
// temporary cache folder.
#include "tav/data/GameSetting.h"
#include "tav/data/GameSettingLoader.h"
#include "tav/data/compati/CompatibleDataIO.h"

#include "support/TempDir.h"
#include "support/ZoRig.h"

#include "platform/store/FileBytes.h"
#include "zokr/Zo.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <map>

using tav::GameDef;
using tav::GameSetting;
namespace fs = std::filesystem;

namespace {

using File = std::vector<uint8_t>;

// Drives GameSetting through start-up, locale and version downloads with a loader that serves
// files from memory and a cache in a temporary folder. Test files are encoded with
// CompatibleDataIO and go back through GameSetting's own parser. A setup call only queues work in
// FakeLoader; nothing is answered until pump() runs the queue, after which the tests compare the
// installed settings, the requests made, the cache file and the completion count. GameSetting's
// state is static, so the fixture resets it before and after each test. The later tests watch
// which cached resources a new file's refresh entries delete.
File settingsFile(int32_t version, std::vector<int32_t> refreshIds = {}, std::vector<std::string> images = {})
{
    auto root = std::make_shared<GameDef>();
    root->version = version;
    for (const int32_t id : refreshIds) {
        auto entry = std::make_shared<tav::RefreshCacheDef>();
        entry->id = id;
        // Without explicit names, entry 6 refreshes the image "i6", so a test can tell from the
        // files left on disk which entries were applied.
        entry->image = images.empty() ? std::vector<std::string>{"i" + std::to_string(id)} : images;
        root->refreshCacheTable.set(id, entry);
    }
    tav::ByteBuffer buffer;
    tav::CompatibleDataIO::encode(buffer, tav::Value::record(root));
    return buffer.takeBytes();
}

// The parser has to throw on these bytes; the retries for local files and for downloads both start
// from that failure.
const File CORRUPT = {0x00, 0x0A, 0x00};

// Serves the files of a test from memory, answering in the next pump as the resource loader
// answers in a later frame. A server path answers with its responses in turn (none: an I/O
// error); the last one repeats.
class FakeLoader : public tav::GameSettingLoader {
public:
    explicit FakeLoader(fs::path cache) : cache_(std::move(cache)) {}

    void finishLoading() override { ++finishLoadingCalls; }

    // Makes up to five attempts, and a throwing callback means the file was bad. This relies on
    // GameSetting deleting a bad cache before it throws: the next attempt then finds no cache and
    // takes the packaged file.
    void loadLocalGameSetting(BytesCallback cb) override
    {
        pending_.push_back([this, cb] {
            for (int attempt = 0; attempt < 5; ++attempt) {
                // Looked up again on every attempt, because the callback of the previous one may
                // have removed the file.
                const bool cached = fs::exists(cacheFile());
                ++localReads;
                const File bytes = cached ? plat::FileBytes::read(cacheFile()) : packaged;
                try {
                    cb(std::make_shared<const File>(bytes));
                    return;
                } catch (const std::exception&) {
                    // Corruption is reported when the last attempt also failed on the packaged
                    // file, as there is nothing left to fall back on.
                    if (!cached && attempt == 4)
                        corruptionReported = true;
                }
            }
        });
    }

    void downloadGameSetting(int32_t version, BytesCallback onBytes, std::function<void()> onError) override
    {
        serve("setting/setting.dat." + std::to_string(version) + ".31", std::move(onBytes), std::move(onError));
    }

    void downloadLocaleGameSetting(const std::string& locale, BytesCallback onBytes,
                                   std::function<void()> onError) override
    {
        serve("setting/setting.dat.0." + locale + ".31", std::move(onBytes), std::move(onError));
    }

    // A failed write also removes the old cache, so a later start cannot read settings older than
    // those already installed.
    bool saveGameSettingCache(const File& bytes) override
    {
        if (failWrites) {
            fs::remove(cacheFile());
            return false;
        }
        plat::FileBytes::write(cacheFile(), bytes);
        return true;
    }

    void clearGameSettingCache() override { fs::remove(cacheFile()); }
    fs::path getCacheDirectory() const override { return cache_; }

    fs::path cacheFile() const { return cache_ / "setting" / "setting.dat.31"; }
    // Runs queued answers until none are left. The bound of 20 ends the test if a callback keeps
    // asking for more, as a bad download does when it is fetched again.
    void pump()
    {
        for (int round = 0; round < 20 && !pending_.empty(); ++round) {
            // Taken off the queue before it runs, since the callback may push another request onto
            // the same queue.
            auto next = std::move(pending_.front());
            pending_.pop_front();
            next();
        }
    }

    File packaged = settingsFile(1);
    // An entry of nullopt is an I/O error for that one request.
    std::map<std::string, std::vector<std::optional<File>>> server;
    std::vector<std::string> requests;
    int finishLoadingCalls = 0;
    int localReads = 0;
    bool corruptionReported = false;
    bool failWrites = false;

private:
    void serve(const std::string& path, BytesCallback onBytes, std::function<void()> onError)
    {
        // Noted when asked for, not when answered, so failed downloads show up in the list too.
        requests.push_back(path);
        auto& answers = server[path];
        // Counts the requests for a path and stays on the last answer: with two answers the
        // indexes run 0, 1, 1. The test for an empty list keeps size() - 1 from wrapping around to
        // a huge number.
        const size_t index = std::min(served_[path]++, answers.empty() ? 0 : answers.size() - 1);
        // Copied now, so a test that changes the server table later does not alter an answer
        // already on its way.
        const std::optional<File> answer = answers.empty() ? std::nullopt : answers[index];
        pending_.push_back([answer, onBytes, onError] {
            if (answer)
                onBytes(std::make_shared<const File>(*answer));
            else
                onError();
        });
    }

    fs::path cache_;
    std::map<std::string, size_t> served_;
    std::deque<std::function<void()>> pending_;
};

class GameSettingLoadTest : public ::testing::Test {
protected:
    GameSettingLoadTest()
    {
        GameSetting::resetForTests();
        loader = std::make_shared<FakeLoader>(temp.path() / "tav");
        GameSetting::setLoader(loader);
    }
    ~GameSettingLoadTest() override { GameSetting::resetForTests(); }

    void writeCache(const File& bytes) { plat::FileBytes::write(loader->cacheFile(), bytes); }
    // Gives nullopt when there is no cache file, which the tests tell apart from a file with the
    // wrong contents.
    std::optional<File> cache() const
    {
        if (!fs::exists(loader->cacheFile()))
            return std::nullopt;
        return plat::FileBytes::read(loader->cacheFile());
    }
    fs::path resource(const std::string& path) const { return temp.path() / "tav" / path; }
    void touch(const std::string& path) { plat::FileBytes::write(resource(path), {1}); }

    strelltest::ZoRig rig;
    strelltest::TempDir temp;
    std::shared_ptr<FakeLoader> loader;
    // Counts the calls of the completion callback; a setup call that fails must still add one, or
    // its caller would wait forever.
    int completions = 0;
    GameSetting::Completed completed = [this] { ++completions; };
};

const std::string JA = "setting/setting.dat.0.ja.31";
const std::string KO = "setting/setting.dat.0.ko.31";
const std::string V7 = "setting/setting.dat.7.31";

// One start-up: what is cached and how the ja path answers, then the expected outcome. An empty
// cacheAfter means that no cache file may remain, and localReads counts the attempts on local
// files.
struct LoadCase {
    const char* name;
    std::optional<File> cached;
    std::vector<std::optional<File>> jaAnswers;
    int32_t version;               // def.version once all is done
    std::vector<std::string> requests;
    std::optional<File> cacheAfter;
    int localReads;
};

TEST_F(GameSettingLoadTest, StartUpTakesTheCachedOrPackagedFileThenTheLocaleDownload)
{
    // A bad cache costs two reads, the cache and then the packaged file, and the locale download
    // is skipped. A bad download is asked for again up to five requests in all, and meanwhile the
    // good cache must not be overwritten: it still holds version 3 after five failures.
    const std::vector<LoadCase> cases = {
        {"packaged file, then the ja download", std::nullopt, {settingsFile(2)}, 2, {JA}, settingsFile(2), 1},
        {"cached file, then the ja download", settingsFile(3), {settingsFile(4)}, 4, {JA}, settingsFile(4), 1},
        {"corrupt cache: packaged file, no download", CORRUPT, {settingsFile(2)}, 1, {}, std::nullopt, 2},
        {"cache of another record: as corrupt", File{0x00, 0x06, 0x00, 0x01, 'x'}, {}, 1, {}, std::nullopt, 2},
        {"download I/O error keeps the local file", std::nullopt, {std::nullopt}, 1, {JA}, std::nullopt, 1},
        {"a bad download is fetched again", settingsFile(3), {CORRUPT, settingsFile(5)}, 5, {JA, JA}, settingsFile(5), 1},
        {"five bad downloads keep the good cache", settingsFile(3), {CORRUPT}, 3, {JA, JA, JA, JA, JA}, settingsFile(3), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameSetting::resetForTests();
        // A folder for each case keeps one case's cache file from being found by the next.
        loader = std::make_shared<FakeLoader>(temp.path() / c.name);
        GameSetting::setLoader(loader);
        if (c.cached)
            writeCache(*c.cached);
        loader->server[JA] = c.jaAnswers;
        completions = 0;

        GameSetting::setup(completed);
        loader->pump();

        ASSERT_NE(GameSetting::def, nullptr);
        EXPECT_EQ(GameSetting::def->version, c.version);
        EXPECT_EQ(loader->requests, c.requests);
        EXPECT_EQ(cache(), c.cacheAfter);
        EXPECT_EQ(loader->localReads, c.localReads);
        // The loading screen has to be ended once, however many reads or downloads it took.
        EXPECT_EQ(loader->finishLoadingCalls, 1);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(GameSettingLoadTest, LanguageFollowsTheOperatingSystemAndThenASuccessfulLocaleDownload)
{
    // The ja file is requested but fails, so the language stays at the one taken from the system,
    // "en".
    loader->server[JA] = {std::nullopt};
    GameSetting::setup(completed);
    loader->pump();
    EXPECT_EQ(GameSetting::language, "en");

    loader->server[KO] = {settingsFile(9)};
    GameSetting::setupForLocale("ko", completed);
    loader->pump();
    EXPECT_EQ(GameSetting::language, "ko");
    EXPECT_EQ(GameSetting::def->version, 9);

    // The server has nothing for "fr". The language must not change ahead of the download, or it
    // would no longer match the installed ko settings.
    GameSetting::setupForLocale("fr", completed);
    loader->pump();
    EXPECT_EQ(GameSetting::language, "ko");
    EXPECT_EQ(completions, 3);
}

TEST_F(GameSettingLoadTest, VersionDownloadKeepsTheLanguageAndAlwaysCompletes)
{
    GameSetting::def = std::make_shared<GameDef>();
    GameSetting::language = "ja";
    loader->server[V7] = {settingsFile(7)};
    GameSetting::setupForVersion(7, completed);
    loader->pump();
    EXPECT_EQ(GameSetting::def->version, 7);
    EXPECT_EQ(GameSetting::language, "ja");
    EXPECT_EQ(cache(), settingsFile(7));

    // Version 8 has no answer and fails; comparing pointers shows that the very same settings
    // object stays installed.
    const auto before = GameSetting::def;
    GameSetting::setupForVersion(8, completed);
    loader->pump();
    EXPECT_EQ(GameSetting::def, before);
    EXPECT_EQ(completions, 2);
}

TEST_F(GameSettingLoadTest, AFailedCacheWriteStillInstallsTheDownloadForThisRun)
{
    writeCache(settingsFile(3));
    loader->failWrites = true;
    loader->server[V7] = {settingsFile(7)};
    GameSetting::setupForVersion(7, completed);
    loader->pump();
    EXPECT_EQ(GameSetting::def->version, 7);
    // The version 3 file is gone as well, so the next start would begin from the packaged file.
    EXPECT_EQ(cache(), std::nullopt);
    EXPECT_EQ(completions, 1);
}

TEST_F(GameSettingLoadTest, ALocaleThatWouldLeaveTheStaticPathIsNotRequested)
{
    // The locale becomes part of the request path, so one with path steps is turned down before
    // the loader is asked; the caller still gets its completion.
    GameSetting::setupForLocale("../../x", completed);
    loader->pump();
    EXPECT_TRUE(loader->requests.empty());
    EXPECT_EQ(completions, 1);
}

TEST_F(GameSettingLoadTest, ACorruptPackagedFileEndsInTheLoadersCorruptionReport)
{
    loader->packaged = CORRUPT;
    GameSetting::setup(completed);
    loader->pump();
    EXPECT_TRUE(loader->corruptionReported);
    // No settings could be installed, so start-up must not go on as if it had finished.
    EXPECT_EQ(completions, 0);
}

// The installed settings hold one refresh entry with the id previous; keys are the entry ids of
// the file that replaces them. deleted lists the ids whose images must go, and wiped means that
// the whole rsrc folder goes.
struct RefreshCase {
    const char* name;
    int32_t previous;
    std::vector<int32_t> keys;
    std::vector<int32_t> deleted;
    bool wiped;
};

TEST_F(GameSettingLoadTest, RefreshDeletesWhatTheNewEntriesNameOrWipesTheResourceCache)
{
    // Entries with an id above the previous latest one are applied: after 5, a table of 3 to 9
    // deletes 6, 7, 8 and 9. A table that starts at 8 no longer contains 5, so what entries 6 and
    // 7 named is unknown and the whole cache is dropped.
    const std::vector<RefreshCase> cases = {
        {"empty table", 5, {}, {}, false},
        {"entries past the previous one", 5, {3, 4, 5, 6, 7, 8, 9}, {6, 7, 8, 9}, false},
        {"table no longer reaching back", 5, {8, 9, 10, 11, 12}, {}, true},
        {"same latest id", 9, {3, 9}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have deleted images or the whole folder, so all twelve are laid out
        // anew.
        fs::remove_all(resource("rsrc"));
        for (int id = 1; id <= 12; ++id)
            touch("rsrc/image/i" + std::to_string(id) + ".png");
        touch("rsrc/other/keep.png");
        GameSetting::def = GameSetting::parse(settingsFile(1, {c.previous}));
        loader->server[V7] = {settingsFile(7, c.keys)};

        GameSetting::setupForVersion(7, completed);
        loader->pump();

        EXPECT_EQ(fs::exists(resource("rsrc")), !c.wiped);
        if (c.wiped)
            continue;
        // A file that no entry names must survive a refresh that does not wipe.
        EXPECT_TRUE(fs::exists(resource("rsrc/other/keep.png")));
        for (int id = 1; id <= 12; ++id) {
            const bool deleted = std::find(c.deleted.begin(), c.deleted.end(), id) != c.deleted.end();
            EXPECT_EQ(fs::exists(resource("rsrc/image/i" + std::to_string(id) + ".png")), !deleted) << id;
        }
    }
}

TEST_F(GameSettingLoadTest, RefreshPathsFollowTheKindAndThePlanetNameLocale)
{
    tav::RefreshCacheDef entry;
    entry.planet = std::vector<int32_t>{7};
    entry.battleitem = std::vector<int32_t>{2};
    entry.music = std::vector<std::string>{"bgm"};
    entry.robo = std::vector<int32_t>{12};
    GameSetting::language = "ja";
    // One id can stand for several files: a battle item has three and a robo four, while music is
    // listed by name. The list follows a fixed order of kinds, not the order in which the fields
    // were set.
    EXPECT_EQ(GameSetting::refreshCachePaths(entry),
              (std::vector<std::string>{"rsrc/battleitem/battleitem2.png", "rsrc/battleitem/r_battleitem2.png",
                                        "rsrc/battleitem/s_battleitem2.png", "rsrc/music/bgm.mp3",
                                        "rsrc/planet/planet7.png", "rsrc/planet/planetname7.png",
                                        "rsrc/robo/_12.png", "rsrc/robo/cutin12.png", "rsrc/robo/face12.png",
                                        "rsrc/robo/rob12.png"}));
    GameSetting::language = "ko";
    // Only the planet's name picture is taken from the folder of the language; the planet's own
    // picture stays in the common one.
    const auto paths = GameSetting::refreshCachePaths(entry);
    EXPECT_NE(std::find(paths.begin(), paths.end(), "rsrc/planet_ko/planetname7.png"), paths.end());
    EXPECT_NE(std::find(paths.begin(), paths.end(), "rsrc/planet/planet7.png"), paths.end());
}

TEST_F(GameSettingLoadTest, ANameThatWouldLeaveTheCacheDeletesNothingOutsideAndWipesInstead)
{
    // From tav/rsrc/image three steps up lead to the temporary folder itself, so the name used
    // below points at exactly this file.
    plat::FileBytes::write(temp.path() / "outside.png", {1});
    touch("rsrc/image/i6.png");
    touch("rsrc/image/i7.png");
    GameSetting::def = GameSetting::parse(settingsFile(1, {5}));
    auto root = GameSetting::parse(settingsFile(7, {5, 6}, {"../../../outside"}));
    auto good = std::make_shared<tav::RefreshCacheDef>();
    good->id = 7;
    good->image = std::vector<std::string>{"i7"};
    // Entry 7 is harmless and comes after the bad one; its image goes with the rest because the
    // failure wipes the whole resource folder.
    root->refreshCacheTable.set(7, good);
    tav::ByteBuffer buffer;
    tav::CompatibleDataIO::encode(buffer, tav::Value::record(root));
    loader->server[V7] = {buffer.takeBytes()};

    GameSetting::setupForVersion(7, completed);
    loader->pump();

    EXPECT_TRUE(fs::exists(temp.path() / "outside.png"));
    EXPECT_FALSE(fs::exists(resource("rsrc")));
    EXPECT_TRUE(rig.logged("delete cache failed"));
}

TEST_F(GameSettingLoadTest, TwoDownloadsInFlightEachRefreshAgainstTheSettingsCurrentOnArrival)
{
    for (const char* name : {"i6", "i7", "j6"})
        touch(std::string("rsrc/image/") + name + ".png");
    // Entry 5 is the latest one when both downloads are requested.
    GameSetting::def = GameSetting::parse(settingsFile(1, {5}));
    loader->server[V7] = {settingsFile(7, {5, 6})};
    // The locale file names j6 under entry 6, which the version file has already cleaned.
    auto root = GameSetting::parse(settingsFile(8, {5, 6, 7}));
    (*root->refreshCacheTable.find(6))->image = std::vector<std::string>{"j6"};
    tav::ByteBuffer buffer;
    tav::CompatibleDataIO::encode(buffer, tav::Value::record(root));
    loader->server[KO] = {buffer.takeBytes()};

    // Both are requested before either is answered. The version file arrives first, applies entry
    // 6 and makes it the latest, so the locale file applies 7 alone and j6 stays. A comparison
    // with the settings at the time of the request would start from 5 and delete j6 too.
    GameSetting::setupForVersion(7, completed);
    GameSetting::setupForLocale("ko", completed);
    loader->pump();

    EXPECT_EQ(GameSetting::def->version, 8);
    // Each download overwrites the cache, so the file that arrived last is the one kept.
    EXPECT_EQ(cache(), loader->server[KO][0]);
    EXPECT_FALSE(fs::exists(resource("rsrc/image/i6.png")));
    EXPECT_FALSE(fs::exists(resource("rsrc/image/i7.png")));
    EXPECT_TRUE(fs::exists(resource("rsrc/image/j6.png")));
    EXPECT_EQ(completions, 2);
}

TEST_F(GameSettingLoadTest, AStartUpParseNeverDeletesCachedResources)
{
    touch("rsrc/image/i6.png");
    // The file has refresh entries, but at start-up there are no earlier settings to compare them
    // with, so none of them may delete anything.
    writeCache(settingsFile(3, {6, 7}));
    // The download fails, which leaves the parse of the cached file as the one step that could
    // have deleted the image.
    loader->server[JA] = {std::nullopt};
    GameSetting::setup(completed);
    loader->pump();
    EXPECT_EQ(GameSetting::def->version, 3);
    EXPECT_TRUE(fs::exists(resource("rsrc/image/i6.png")));
}

TEST_F(GameSettingLoadTest, ThePackagedSampleSettingsParse)
{
    // These are real files from the resource folder, so this test notices when the parser and the
    // shipped format drift apart, which files encoded by the tests themselves could not show.
    for (const char* name : {"/setting/0.dat", "/setting/0_en.dat"}) {
        const auto root = GameSetting::parse(plat::FileBytes::read(std::string(STRELL_RSRC_DIR) + name));
        ASSERT_NE(root, nullptr) << name;
        EXPECT_NE(root->rule, nullptr) << name;
        EXPECT_NE(root->dict, nullptr) << name;
    }
}

} // namespace

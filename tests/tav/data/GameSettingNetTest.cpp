// The settings service on the resource pipeline against a static file server on loopback: the
// packaged file, the cached file and downloads by locale and version; downloads that misbehave on
// purpose and a cached file far too large.
#include "tav/data/GameSetting.h"
#include "tav/ports/RsrcGameSettingLoader.h"
#include "tav/data/compati/CompatibleDataIO.h"

#include "support/RsrcRig.h"
#include "support/StandinStaticRig.h"
#include "support/StaticFileServer.h"
#include "support/TempDir.h"

#include "tav/ApplicationSettings.h"
#include "platform/http/Http.h"
#include "platform/store/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using nlohmann::json;
using strelltest::StandinStaticRig;
using tav::GameSetting;

namespace {

std::vector<uint8_t> settingsFile(int32_t version)
{
    auto root = std::make_shared<tav::GameDef>();
    root->version = version;
    tav::ByteBuffer buffer;
    tav::CompatibleDataIO::encode(buffer, tav::Value::record(root));
    return buffer.takeBytes();
}

struct Served {
    Served()
    {
        rig.pumpHttp = true;
        tav::ApplicationSettings::resetForTests();
        tav::ApplicationSettings::setResourceUrlBase(server.base());
        rig.setServletHost("127.0.0.1:" + std::to_string(server.port()));
        rig.packaged("rsrc/setting/0.dat", settingsFile(1));
        GameSetting::resetForTests();
        GameSetting::setLoader(std::make_shared<tav::RsrcGameSettingLoader>());
    }
    ~Served()
    {
        GameSetting::resetForTests();
        plat::Http::resetForTests();
    }
    void serve(const std::string& path, const std::vector<uint8_t>& bytes)
    {
        plat::FileBytes::write(served.path() / path, bytes);
    }
    std::vector<uint8_t> cache() const { return plat::FileBytes::read(rig.cacheFile("setting/setting.dat.31")); }

    strelltest::RsrcRig rig;
    strelltest::TempDir served;
    strelltest::StaticFileServer server{served.path()};
};

TEST(GameSettingNet, BrokenLocaleDownloadsKeepTheCachedFileAndStillComplete)
{
    Served s;
    s.rig.cached("setting/setting.dat.31", settingsFile(3));
    s.serve("setting/setting.dat.0.ja.31", {0x00, 0x0A, 0x00});
    bool done = false;
    GameSetting::setup([&] { done = true; });
    ASSERT_TRUE(s.rig.frameUntil([&] { return done; }));
    EXPECT_EQ(GameSetting::def->version, 3);
    EXPECT_EQ(s.server.requests("setting/setting.dat.0.ja.31"), GameSetting::DOWNLOAD_ATTEMPTS);
    EXPECT_EQ(s.cache(), settingsFile(3));
}

TEST(GameSettingNet, AGoodDownloadBecomesCurrentAndCached)
{
    Served s;
    s.serve("setting/setting.dat.0.ja.31", settingsFile(2));
    s.serve("setting/setting.dat.7.31", settingsFile(7));
    bool done = false;
    GameSetting::setup([&] { done = true; });
    ASSERT_TRUE(s.rig.frameUntil([&] { return done; }));
    EXPECT_EQ(GameSetting::def->version, 2);
    EXPECT_EQ(s.cache(), settingsFile(2));

    done = false;
    GameSetting::setupForVersion(7, [&] { done = true; });
    ASSERT_TRUE(s.rig.frameUntil([&] { return done; }));
    EXPECT_EQ(GameSetting::def->version, 7);
    EXPECT_EQ(s.cache(), settingsFile(7));

    done = false;
    GameSetting::setupForVersion(8, [&] { done = true; });
    ASSERT_TRUE(s.rig.frameUntil([&] { return done; }));
    EXPECT_EQ(GameSetting::def->version, 7);
}

constexpr size_t LIMIT = 64 * 1024;
const char* const LOCALE_FILE = "setting/setting.dat.0.ja.31";

// The settings service against the stand-in's static files, with small limits on settings files.
struct Hostile {
    Hostile(const json& scenario)
        : s(scenario, {{"http.settings.maxBytes", LIMIT}, {"http.settings.lowSpeedBytes", 1024},
                       {"http.settings.lowSpeedSeconds", 1}})
    {
        s.rig.packaged("rsrc/setting/0.dat", settingsFile(1));
        GameSetting::resetForTests();
        GameSetting::setLoader(std::make_shared<tav::RsrcGameSettingLoader>());
    }
    ~Hostile() { GameSetting::resetForTests(); }
    std::filesystem::path cache() const { return s.rig.cacheFile("setting/setting.dat.31"); }

    StandinStaticRig s;
};

TEST(GameSettingNet, AnEndlessBombedOrTrickledDownloadCompletesWithTheSettingsInUse)
{
    for (const json& fault : {json{{"action", "endless"}}, json{{"action", "gzipBomb"}, {"bytes", 1 << 30}},
                              json{{"action", "trickle"}, {"bytesPerSecond", 2}}}) {
        SCOPED_TRACE(fault.dump());
        Hostile t(json{{"faults", json::array({StandinStaticRig::staticFault(LOCALE_FILE, fault)})}});
        t.s.rig.cached("setting/setting.dat.31", settingsFile(3));
        bool done = false;
        GameSetting::setup([&] { done = true; });
        ASSERT_TRUE(t.s.rig.frameUntil([&] { return done; }, 2000)) << "the start-up waits on its download";
        EXPECT_EQ(GameSetting::def->version, 3);
        EXPECT_EQ(plat::FileBytes::read(t.cache()), settingsFile(3));
        EXPECT_LE(t.s.http->largestReply(), LIMIT);
        // One transfer: a download that breaks its limits failed; it is not a file that fails to parse.
        EXPECT_EQ(t.s.standin->requests("static").size(), 1u);
    }
}

TEST(GameSettingNet, ACachedSettingsFileOverTheMaximumIsRefusedUnreadAndThePackagedOneUsed)
{
    Hostile t(json::object());
    t.s.serve(LOCALE_FILE, settingsFile(2));
    std::filesystem::create_directories(t.cache().parent_path());
    std::ofstream(t.cache()).close();
    std::filesystem::resize_file(t.cache(), uintmax_t(1) << 30);
    bool done = false;
    GameSetting::setup([&] { done = true; });
    ASSERT_TRUE(t.s.rig.frameUntil([&] { return done; }, 2000));
    EXPECT_TRUE(t.s.rig.engine.logged("cached setting refused"));
    EXPECT_TRUE(t.s.rig.engine.logged("loadLocalGameSetting")) << "the packaged file was read";
    // The start-up went on to its download, which is cached in the refused file's place.
    EXPECT_EQ(GameSetting::def->version, 2);
    EXPECT_EQ(plat::FileBytes::read(t.cache()), settingsFile(2));
}

} // namespace

// The settings service on the resource pipeline against a static file server on loopback: the
// packaged file, the cached file and downloads by locale and version.
#include "tav/data/GameSetting.h"
#include "tav/ports/RsrcGameSettingLoader.h"
#include "tav/data/compati/CompatibleDataIO.h"

#include "support/RsrcRig.h"
#include "support/StaticFileServer.h"
#include "support/TempDir.h"

#include "tav/ApplicationSettings.h"
#include "platform/http/Http.h"
#include "platform/store/FileBytes.h"

#include <gtest/gtest.h>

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

} // namespace

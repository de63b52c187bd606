#include "support/RsrcRig.h"
#include "support/StandinProcess.h"
#include "support/StaticFileServer.h"
#include "support/TempDir.h"

#include "tav/ApplicationSettings.h"
#include "tav/common/RsrcManager.h"

#include "platform/crypto/Crypto.h"
#include "platform/http/Http.h"
#include "platform/skeleton/PlaceholderArmature.h"
#include "platform/store/FileBytes.h"

#include <gtest/gtest.h>

#include <random>

using strelltest::RsrcRig;
using strelltest::StaticFileServer;
using tav::RsrcManager;

namespace {

// A pixel of one of these colours tells which source answered. Both are nonzero, so a `seen` of 0
// can mean that no callback has run yet.
constexpr uint32_t GREEN = 0xFF00FF00, DUMMY = 0xFF123456;

// The rig with its static server: what the server has lives in `served`.
struct Served {
    // The members are built before this body runs, so the server already has its address and port.
    // The settings are reset before the base is set, so that the reset cannot undo it.
    Served()
    {
        rig.pumpHttp = true;
        tav::ApplicationSettings::resetForTests();
        tav::ApplicationSettings::setResourceUrlBase(server.base());
        rig.setServletHost("127.0.0.1:" + std::to_string(server.port()));
        rig.packaged("rsrc/test/dummy.png", RsrcRig::png(2, 2, DUMMY));
        // Four bytes are enough, because music answers with a path and the tests compare only that
        // path.
        rig.packaged("rsrc/test/dummy.mp3", {'R', 'I', 'F', 'F'});
    }
    // The client's kept-alive connections close first, so the server stops at once.
    ~Served() { plat::Http::resetForTests(); }
    // The path is relative to the served folder and the same as in the request, so
    // "rsrc/ui/title.png" is both the file's place and its URL below the base.
    void serve(const std::string& path, const std::vector<uint8_t>& bytes) { plat::FileBytes::write(served.path() / path, bytes); }

    RsrcRig rig;
    strelltest::TempDir served;
    // Declared after `served`, whose path it is built with. Destruction runs the other way round,
    // so the server is gone before its folder is.
    StaticFileServer server{served.path()};
};

// The bytes carry no terminating zero, so "RIFF" becomes exactly four.
std::vector<uint8_t> text(const std::string& value) { return {value.begin(), value.end()}; }

} // namespace

TEST(RsrcManagerNet, DownloadIsReadOnceAndCachedAtItsPath)
{
    Served s;
    const auto bytes = RsrcRig::png(3, 3, GREEN);
    s.serve("rsrc/stage/stage2.png", bytes);
    // Both loads start before any frame has run, so the second finds the first still waiting and
    // joins it instead of sending its own request.
    RsrcManager::Picture a, b;
    RsrcManager::loadStage(2, [&](const auto& p) { a = p; });
    RsrcManager::loadStage(2, [&](const auto& p) { b = p; });
    ASSERT_TRUE(s.rig.frameUntil([&] { return a && b; }));
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->getPixel32(2, 2), GREEN);
    EXPECT_EQ(s.server.requests("rsrc/stage/stage2.png"), 1);
    // The cache copy holds the bytes as they were sent, not a picture encoded anew.
    EXPECT_EQ(plat::FileBytes::read(s.rig.cacheFile("rsrc/stage/stage2.png")), bytes);
    EXPECT_TRUE(s.rig.engine.logged("cache file saved : " + s.rig.cacheFile("rsrc/stage/stage2.png").string() + " - "
                                    + std::to_string(bytes.size())));

    // The next screen reads it from the cache.
    RsrcManager::getInstance().finishLoading();
    RsrcManager::Picture later;
    RsrcManager::loadStage(2, [&](const auto& p) { later = p; });
    ASSERT_TRUE(s.rig.frameUntil([&] { return later != nullptr; }));
    // The new generation no longer shares the picture held in `a` and `b`, so the file had to be
    // read again. A request count still at 1 shows that the read came from the cache folder.
    EXPECT_EQ(s.server.requests("rsrc/stage/stage2.png"), 1);
}

TEST(RsrcManagerNet, WithoutTheCacheFlagThePackagedFileIsSkipped)
{
    Served s;
    s.rig.packaged("rsrc/ui/title.png", RsrcRig::png(2, 2, 0xFFFF0000));
    s.serve("rsrc/ui/title.png", RsrcRig::png(2, 2, GREEN));
    uint32_t seen = 0;
    // The packaged file is red and the served one green under the same path. The last argument
    // turns the packaged source off, so green is expected although red is at hand.
    RsrcManager::loadUI("title", [&](const auto& p) { seen = p->getPixel32(0, 0); }, false);
    ASSERT_TRUE(s.rig.frameUntil([&] { return seen != 0; }));
    EXPECT_EQ(seen, GREEN);
    // Skipping the packaged file does not keep the download out of the cache.
    EXPECT_TRUE(std::filesystem::exists(s.rig.cacheFile("rsrc/ui/title.png")));
}

TEST(RsrcManagerNet, ACacheThatCannotBeWrittenFailsNoLoad)
{
    Served s;
    // A file where the cache folder should be: every cache write fails.
    plat::FileBytes::write(s.rig.cacheDir.path() / "tav", {0});
    s.serve("rsrc/music/menu_a1.mp3", text("RIFF"));
    s.serve("rsrc/ui/plain.png", RsrcRig::png(1, 1, GREEN));
    std::optional<std::string> music;
    uint32_t seen = 0;
    RsrcManager::getInstance().loadMP3("rsrc/music/menu_a1.mp3", [&](const auto& url) { music = url; });
    RsrcManager::loadUI("plain", [&](const auto& p) { seen = p->getPixel32(0, 0); });
    ASSERT_TRUE(s.rig.frameUntil([&] { return music && seen; }));
    // With no cache file to name, the music load answers the server's URL instead of a local path.
    EXPECT_EQ(*music, s.server.base() + "rsrc/music/menu_a1.mp3") << "streamed from where the bytes are";
    EXPECT_EQ(seen, GREEN);
    // One failed write for the music and one for the picture, and neither keeps its callback from
    // running.
    EXPECT_EQ(s.rig.engine.loggedCount("createCacheFile failed: "), 2u);
}

TEST(RsrcManagerNet, CorruptDownloadsAreRetriedThenReplacedByTheDummy)
{
    Served s;
    const std::vector<uint8_t> garbage = text("this is not what it claims to be");
    // The server delivers these 32 bytes as a normal reply, so the download succeeds and only the
    // decoding fails.
    s.server.answer("rsrc/ui/broken.png", garbage);
    s.server.answer("rsrc/font_ko/broken.ttf", garbage);

    uint32_t seen = 0;
    RsrcManager::loadUI("broken", [&](const auto& p) { seen = p->getPixel32(0, 0); });
    ASSERT_TRUE(s.rig.frameUntil([&] { return seen != 0; }));
    EXPECT_EQ(seen, DUMMY);
    EXPECT_EQ(s.server.requests("rsrc/ui/broken.png"), 5) << "the first attempt and four retries";

    // Bytes read back from the cache copy fail there: reported, deleted and fetched again.
    bool font = false;
    RsrcManager::loadFont("rsrc/font_ko/broken.ttf", [&](const std::string&) { font = true; });
    // The five attempts alternate between server and cache copy: download, cache, download, cache,
    // download. That makes three requests and two corruption reports, while the picture above went
    // to the server all five times.
    ASSERT_TRUE(s.rig.frameUntil([&] { return s.server.requests("rsrc/font_ko/broken.ttf") == 3; }));
    // The wait ended as soon as the third request was counted, so these frames leave room for a
    // fourth request or a late callback to show itself.
    for (int i = 0; i < 10; ++i)
        s.rig.frame();
    EXPECT_FALSE(font) << "a font has no dummy";
    EXPECT_EQ(s.server.requests("rsrc/font_ko/broken.ttf"), 3);
    EXPECT_EQ(s.rig.engine.loggedCount("cache file corruption [0] path: rsrc/font_ko/broken.ttf, platform: "), 2u);
    EXPECT_EQ(s.rig.engine.loggedCount("cache file corruption [1] exists: true, size: "
                                       + std::to_string(garbage.size())),
              2u);
    EXPECT_TRUE(s.rig.engine.logged("cache file corruption [2] md5: "
                                    + plat::Crypto::hexEncode(plat::Crypto::md5(garbage))));
    EXPECT_TRUE(s.rig.shell->dialogs.empty());
}

TEST(RsrcManagerNet, LoadsThatFailEverywhereGetTheDummyOfTheirKind)
{
    // Nothing is put into the served folder, so none of the three files exists anywhere but as a
    // dummy.
    Served s;
    uint32_t picture = 0;
    std::optional<std::string> music;
    // The flag is needed because the document's failure answer is itself null, which a plain value
    // could not tell from no answer at all.
    bool nullDocument = false;
    RsrcManager::loadPlanet(9, [&](const auto& p) { picture = p->getPixel32(0, 0); });
    RsrcManager::getInstance().loadMP3("rsrc/music/battle_a9.mp3", [&](const auto& url) { music = url; });
    RsrcManager::loadJson("nothing", [&](const nlohmann::json& v) { nullDocument = v.is_null(); });
    ASSERT_TRUE(s.rig.frameUntil([&] { return picture && music && nullDocument; }));
    EXPECT_EQ(picture, DUMMY);
    EXPECT_EQ(*music, "rsrc/test/dummy.mp3");
    // A missing file is asked for once. The retries seen for corrupt bytes do not apply here.
    EXPECT_EQ(s.server.requests("rsrc/planet/planet9.png"), 1);
    EXPECT_TRUE(s.rig.engine.logged("loadErrorOccurred: "));
}

TEST(RsrcManagerNet, ScreenChangeCancelsDownloadsButNotDirectPicturesOrSettings)
{
    Served s;
    // The delays hold all three answers back, so finishLoading below meets loads that are still
    // under way.
    for (const char* path : {"rsrc/ui/slow.png", "promo/p.png", "setting/setting.dat.57.31"})
        s.server.delay(path, 300);
    s.serve("rsrc/ui/slow.png", RsrcRig::png(1, 1, GREEN));
    s.serve("promo/p.png", RsrcRig::png(1, 1, GREEN));
    s.serve("setting/setting.dat.57.31", text("version 57"));

    bool slow = false, direct = false;
    RsrcManager::Bytes settings;
    RsrcManager::loadUI("slow", [&](const auto&) { slow = true; });
    RsrcManager::loadImageDirectly(s.server.base() + "promo/p.png", "p.png", [&](const auto&) { direct = true; });
    // The version goes into the requested name, so 57 asks for setting.dat.57.31, while the cached
    // name further down has no version in it.
    RsrcManager::getInstance().downloadGameSetting(57, [&](const auto& bytes) { settings = bytes; });
    s.rig.frame();
    RsrcManager::getInstance().finishLoading();
    ASSERT_TRUE(s.rig.frameUntil([&] { return direct && settings; }));
    // The cancelled picture was served with the same delay as the others, so by now its answer
    // would have had time to arrive.
    for (int i = 0; i < 10; ++i)
        s.rig.frame();
    EXPECT_FALSE(slow);
    EXPECT_EQ(std::string(settings->begin(), settings->end()), "version 57");
    EXPECT_FALSE(std::filesystem::exists(s.rig.cacheFile("setting/setting.dat.31"))) << "saved only once parsed";
    // Saving is a separate call for the owner of the bytes to make. Until then the cache holds no
    // settings from this download.
    EXPECT_TRUE(RsrcManager::getInstance().saveGameSettingCache(*settings));
    EXPECT_EQ(plat::FileBytes::read(s.rig.cacheFile("setting/setting.dat.31")), text("version 57"));
    EXPECT_FALSE(std::filesystem::exists(s.rig.cacheFile("setting/setting.dat.57.31"))) << "no generic cache copy";
    // The direct picture is cached below rsrc/ui/tovanel, although it was served from promo.
    EXPECT_TRUE(std::filesystem::exists(s.rig.cacheFile("rsrc/ui/tovanel/p.png")));
}

TEST(RsrcManagerNet, LocaleSettingsDownloadAnswersOnceEitherWay)
{
    {
        // The block ends this Served before the next one is built, since both set up the same
        // shared loader and settings.
        Served s;
        s.rig.cached("setting/setting.dat.31", text("old"));
        s.serve("setting/setting.dat.0.ko.31", text("korean"));
        std::string cachedWhenAnswered;
        int failed = 0;
        RsrcManager::getInstance().downloadLocaleGameSetting(
            "ko",
            [&](const auto&) {
                // The file is read inside the callback, so the check sees the cache as it stands
                // at the moment of the answer.
                auto bytes = plat::FileBytes::read(s.rig.cacheFile("setting/setting.dat.31"));
                cachedWhenAnswered.assign(bytes.begin(), bytes.end());
            },
            [&] { ++failed; });
        ASSERT_TRUE(s.rig.frameUntil([&] { return !cachedWhenAnswered.empty(); }));
        EXPECT_EQ(cachedWhenAnswered, "old") << "the download leaves the cached settings alone";
        EXPECT_EQ(failed, 0);
    }
    Served s;
    // Points the host away from the test's server to a port where no listener is expected, so the
    // download ends in its failure callback.
    s.rig.setServletHost("127.0.0.1:9");
    int answered = 0, failed = 0;
    RsrcManager::getInstance().downloadLocaleGameSetting("fr", [&](const auto&) { ++answered; }, [&] { ++failed; });
    ASSERT_TRUE(s.rig.frameUntil([&] { return failed > 0; }));
    // The wait stops at the first failure. A second call for the same load would come in these
    // frames and break the exact count below.
    for (int i = 0; i < 5; ++i)
        s.rig.frame();
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(answered, 0);
}

TEST(RsrcManagerNet, SkeletonThatCannotBeHadIsTheDummyOrWithDummyModeOffTheResourcesDialog)
{
    Served s;
    plat::PlaceholderArmature::Spec dummy;
    dummy.name = "dummy";
    dummy.labels = plat::PlaceholderArmature::dummyLabels();
    s.rig.packaged("rsrc/test/_10.png", plat::PlaceholderArmature::write(dummy));
    RsrcManager::Factory factory;
    RsrcManager::loadArmature("rsrc/robo/_77.png", [&](const auto& f) { factory = f; });
    ASSERT_TRUE(s.rig.frameUntil([&] { return factory != nullptr; }));
    // The armature's name shows that the file packaged as _10.png answered in place of the missing
    // _77.png.
    EXPECT_EQ(factory->armatureNames(), std::vector<std::string>{"dummy"});

    // The battle turns dummies off; the title screen turns them on again.
    RsrcManager::getInstance().setDummyMode(false);
    bool answered = false;
    // A different path from the one above, so the dummy already answered for _77.png in this
    // generation cannot serve this load.
    RsrcManager::loadArmature("rsrc/robo/_78.png", [&](const auto&) { answered = true; });
    ASSERT_TRUE(s.rig.frameUntil([&] { return !s.rig.shell->dialogs.empty(); }));
    EXPECT_EQ(s.rig.shell->dialogs, std::vector<std::string>{"text:message.error.connection.resources"});
    s.rig.shell->pressDialogButton();
    EXPECT_EQ(s.rig.shell->titleSwitches, 1);
    for (int i = 0; i < 5; ++i)
        s.rig.frame();
    // The load ends in the dialog alone: even after its button was pressed the callback stays
    // silent.
    EXPECT_FALSE(answered);
}

TEST(RsrcManagerNet, TheStandinServesTheStaticFilesOfTheConnectedHost)
{
    // No Served here, so no resource base is set by the test and the loader has to derive it from
    // the host.
    RsrcRig rig;
    rig.pumpHttp = true;
    strelltest::TempDir root;
    // A loopback /24 of this test's own, so tests that run at once never meet on port 8080.
    std::random_device device;
    std::uniform_int_distribution<int> octet(2, 250);
    const std::string prefix = "127." + std::to_string(octet(device)) + "." + std::to_string(octet(device)) + ".";
    plat::FileBytes::write(root.path() / "rsrc/stage/stage5.png", RsrcRig::png(2, 2, GREEN));
    plat::FileBytes::write(root.path() / "setting/setting.dat.0.ko.31", text("korean settings"));
    strelltest::StandinProcess::Options options;
    options.http.push_back(prefix + "101:8080");
    options.staticRoot = root.str();
    options.workDirectory = root.str();
    strelltest::StandinProcess standin(options);

    // Without a login reply both static paths are the connected host's, on port 8080.
    tav::ApplicationSettings::resetForTests();
    rig.setServletHost(prefix + "101");
    uint32_t seen = 0;
    RsrcManager::Bytes settings;
    RsrcManager::loadStage(5, [&](const auto& p) { seen = p->getPixel32(0, 0); });
    // The failure callback does nothing, so a failed download shows up as the wait below running
    // out.
    RsrcManager::getInstance().downloadLocaleGameSetting("ko", [&](const auto& bytes) { settings = bytes; }, [] {});
    ASSERT_TRUE(rig.frameUntil([&] { return seen && settings; }, 1000));
    EXPECT_EQ(seen, GREEN);
    EXPECT_EQ(std::string(settings->begin(), settings->end()), "korean settings");
    EXPECT_TRUE(std::filesystem::exists(rig.cacheFile("rsrc/stage/stage5.png")));
    EXPECT_FALSE(std::filesystem::exists(rig.cacheFile("setting/setting.dat.31"))) << "cached only once parsed";
    plat::Http::resetForTests();
}

/*
 * Checks how the program is put together: the canvas layout for a screen, the kind of runtime, the
 * services and screens that are installed, and the edition chosen at start. The layout and version
 * checks work on plain values. The others change process-wide services, so they reset them or use
 * a rig. The pointer test builds on the layout: it takes the one made when the window opened and
 * maps positions from later window sizes back onto it.
 */
#include "support/ProcessScope.h"
#include "support/TempDir.h"
#include "support/UiRig.h"

#include "tav/Main.h"

#include "tav/InitState.h"
#include "tav/common/ArmatureSource.h"
#include "tav/common/NativeExtensions.h"
#include "tav/common/RoboArtSource.h"
#include "tav/common/RsrcManager.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/net/HttpConnector.h"
#include "tav/ports/EngineConnectionShell.h"
#include "tav/ports/SystemBrowserHook.h"
#include "tav/battle/BattleGameState.h"
#include "tav/battle/SingleBattleArranger.h"
#include "tav/garage/GarageGameState.h"
#include "tav/garage/RoboPanel.h"
#include "tav/title/TitleGameState.h"
#include "tav/world/ArrivalChain.h"
#include "tav/world/ChallengeCubeState.h"
#include "tav/world/WorldGameState.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/WebViewDialog.h"
#include "zokr/Zo.h"
#include "zokr/ZoHooks.h"
#include "zokr/ZoStateFactory.h"

#include "platform/app/CanvasSize.h"
#include "platform/audio/SoundManager.h"
#include "platform/config/Config.h"
#include "platform/audio/null/NullAudio.h"
#include "platform/store/PackagedFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>
#include <fstream>

using tav::Main;

TEST(Main, TheCanvasFitsTheScreenWithLetterboxBarsOnTheLongerAxis)
{
    struct Case {
        const char* platform;
        // The first pair is the window and the second the full screen. On "android" and "ios" the
        // window pair is ignored, so 640 x 360 with 1280 x 720 is laid out as 1280 wide.
        plat::ScreenSize screen;
        std::optional<std::string> androidRelease;
        int w;
        // The smaller of the two ratios to the 1136 x 640 canvas. For 1280 x 720 these are 1.127
        // and 1.125, so the height decides and the canvas becomes 1278 wide.
        double zoom;
        // Half of the space left over, cut to a whole pixel: (1280 - 1278) / 2 = 1, and for 1024 x
        // 768 the canvas is about 576.9 high, which leaves 95.5 and gives 95.
        int offsetX;
        int offsetY;
    };
    // Desktops take the window; phones the full screen, Android below 4.4 less its 90 px bar.
    const Case cases[] = {
        {"", {plat::CanvasSize::width, plat::CanvasSize::height, 1920, 1080}, std::nullopt, plat::CanvasSize::width, 1, 0, 0},
        {"", {1024, 768, 1920, 1080}, std::nullopt, 1024, 1024.0 / plat::CanvasSize::width, 0, 95},
        {"", {1280, 720, 1920, 1080}, std::nullopt, 1280, 1.125, 1, 0},
        {"", {852, 480, 1920, 1080}, std::nullopt, 852, 0.75, 0, 0},
        {"android", {640, 360, 1280, 720}, std::nullopt, 1280, 1.125, 1, 0},
        {"android", {640, 360, 1280, 720}, "4.3", 1190, 1190.0 / plat::CanvasSize::width, 0, 24},
        {"android", {640, 360, 1280, 720}, "4.4.2", 1280, 1.125, 1, 0},
        {"android", {640, 360, 1280, 720}, "10", 1280, 1.125, 1, 0},
        {"ios", {plat::CanvasSize::width, plat::CanvasSize::height, 2048, 1536}, "4.3", 2048, 2048.0 / plat::CanvasSize::width, 0, 191},
    };
    for (const Case& c : cases) {
        plat::DeviceFacts device;
        device.emulate(c.platform);
        const Main::Layout layout = Main::computeLayout(device, c.screen, c.androidRelease);
        SCOPED_TRACE(std::string(c.platform) + " " + std::to_string(c.screen.width) + "x"
                     + std::to_string(c.screen.height) + " " + c.androidRelease.value_or("-"));
        EXPECT_EQ(layout.w, c.w);
        EXPECT_NEAR(layout.zoom, c.zoom, 1e-9);
        EXPECT_EQ(layout.offsetX, c.offsetX);
        EXPECT_EQ(layout.offsetY, c.offsetY);
    }
}

// Neither text is enough alone: "Linux" is Mobile with an AND version, Desktop with LNX and Other
// with WIN. A pair that does not belong together, such as AND on Windows, is Other.
TEST(Main, RuntimesAreToldApartByVersionAndSystem)
{
    struct Case {
        const char* version;
        const char* os;
        Main::RuntimeKind kind;
    };
    const Case cases[] = {
        {"IOS 1,0", "iPhone OS", Main::RuntimeKind::Mobile},
        {"AND 1,0", "Linux", Main::RuntimeKind::Mobile},
        {"AND 1,0", "Windows 10", Main::RuntimeKind::Other},
        {"WIN 1,0", "Windows 10", Main::RuntimeKind::Desktop},
        {"WIN 1,0", "Mac OS 10", Main::RuntimeKind::Desktop},
        {"WIN 1,0", "Linux", Main::RuntimeKind::Other},
        {"LNX 1,0", "Linux 6.1", Main::RuntimeKind::Desktop},
        {"MAC 1,0", "Mac OS 10", Main::RuntimeKind::Other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Main::classify(c.version, c.os), c.kind) << c.version << " " << c.os;
}

// The parts are compared as numbers, since as text "10" would sort before "4.4". A missing minor
// number counts as 0, so "4" is below 4.4, and an empty release is below it too.
TEST(Main, ReleasesCompareByMajorThenMinorNumber)
{
    EXPECT_TRUE(Main::isReleaseBelow("4.3", 4, 4));
    EXPECT_TRUE(Main::isReleaseBelow("4", 4, 4));
    EXPECT_TRUE(Main::isReleaseBelow("2.3.7", 4, 4));
    EXPECT_FALSE(Main::isReleaseBelow("4.4", 4, 4));
    EXPECT_FALSE(Main::isReleaseBelow("4.4.2", 4, 4));
    EXPECT_FALSE(Main::isReleaseBelow("10", 4, 4));
    EXPECT_TRUE(Main::isReleaseBelow("", 4, 4));
}

namespace {

void resetServices() { strelltest::ProcessScope::resetAll(); }

} // namespace

TEST(Main, EverySeatOfTheEngineAndEveryPortOfTheGameIsFilled)
{
    // Reset first, so that a seat filled by an earlier test cannot hide one that installServices
    // leaves empty.
    resetServices();
    Main::installServices(std::make_shared<plat::NullAudio>());
    Main::registerScreens();
    using zokr::ZoHooks;
    EXPECT_TRUE(ZoHooks::report && ZoHooks::localData && ZoHooks::rules && ZoHooks::loadingIcon
                && ZoHooks::screenSwitch && ZoHooks::analytics && ZoHooks::displayList && ZoHooks::skeletonClock
                && ZoHooks::toolkit && ZoHooks::browser);
    EXPECT_TRUE(tav::UiPorts::texts && tav::UiPorts::assets);
    EXPECT_NE(tav::RoboArtSource::installed(), nullptr);
    EXPECT_NO_THROW(tav::DataStorage::shell());
    EXPECT_NO_THROW(tav::HttpConnector::main());
    EXPECT_TRUE(zokr::ZoStateFactory::isRegistered("InitState"));
    EXPECT_TRUE(zokr::ZoStateFactory::isRegistered("TitleGameState"));

    // Every seat of every registered screen is filled by a registered class.
    std::vector<std::string> empty;
    for (const std::string& screen : zokr::ZoStateFactory::registeredClasses())
        for (const std::string& seat : zokr::ZoStateFactory::seatsOf(screen))
            if (!zokr::ZoStateFactory::isRegistered(seat))
                empty.push_back(screen + " -> " + seat);
    // The gaps are collected and compared as a list, so a failure names each screen and seat at
    // once.
    EXPECT_EQ(empty, std::vector<std::string>{});
    // The screens that open the most keep their seats through their registration.
    for (const char* screen : {"TitleGameState", "WorldGameState", "BattleGameState", "ChallengeCubeState", "InitState"})
        EXPECT_FALSE(zokr::ZoStateFactory::seatsOf(screen).empty()) << screen;
    resetServices();
}

TEST(Main, APointerInAResizedDesktopWindowLandsWhereTheLetterboxedCanvasShowsIt)
{
    // A desktop window opened at 1200 x 640: the canvas at zoom 1 with 32 px bars left and right.
    plat::DeviceFacts desktop;
    desktop.runtimeVersion = "LNX 1.0";
    desktop.osName = "Linux";
    // The canvas is 1136 wide, so (1200 - 1136) / 2 = 32 is left on each side.
    plat::ScreenSize opened{1200, 640, 1920, 1080};
    const Main::Layout layout = Main::computeLayout(desktop, opened, std::nullopt);
    ASSERT_EQ(layout.kind, tav::CanvasRuntimeKind::Desktop);
    ASSERT_EQ(layout.offsetX, 32);
    struct Case {
        int width, height;
        // The position in the window as it is now, after the resize.
        float x, y;
        // The position in the window as it was opened, so the 32 px bar is part of stageX. In the
        // 2400 x 1280 window the canvas is doubled between bars of 64: x 2336 gives (2336 - 64) /
        // 2 + 32 = 1168.
        float stageX, stageY;
    };
    const Case cases[] = {
        {1200, 640, 100, 200, 100, 200},
        {2400, 1280, 2400 - 64, 1280, 1200 - 32, 640},
        {plat::CanvasSize::width, 1280, 0, 320 + 320, 32, 320},
        {2272, 640, 568 + plat::CanvasSize::width, 320, 32 + plat::CanvasSize::width, 320},
    };
    for (const Case& c : cases) {
        for (auto type : {plat::AppEventType::PointerDown, plat::AppEventType::PointerMove, plat::AppEventType::PointerUp}) {
            const auto event = Main::toStage(layout, {c.width, c.height, 1920, 1080}, plat::AppEvent::pointer(type, c.x, c.y));
            EXPECT_FLOAT_EQ(event.x, c.stageX) << c.width << "x" << c.height;
            EXPECT_FLOAT_EQ(event.y, c.stageY) << c.width << "x" << c.height;
        }
    }
    // A key event has no position to map, and its code must come through a resized window
    // unchanged.
    const auto key = Main::toStage(layout, {2400, 1280, 1920, 1080}, plat::AppEvent::key(plat::AppEventType::KeyDown, 7));
    EXPECT_EQ(key.keyCode, 7u);
}

TEST(Main, TheBrowserOpensOnlyPlainWebAddresses)
{
    // Both http and https pass, with or without a port. The addresses refused below have another
    // scheme or none, or hold a space or a line break.
    for (const char* url : {"https://example.test/help", "http://127.0.0.1:8080/pelm/static/x.html"})
        EXPECT_TRUE(tav::SystemBrowserHook::isOpenable(url)) << url;
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "-h", "https://a.test/x y",
                            "https://a.test/\nx", "", "HTTPS//a.test"})
        EXPECT_FALSE(tav::SystemBrowserHook::isOpenable(url)) << url;
}


TEST(Main, TheConnectionsMaintenancePageOpensInTheWebViewDialog)
{
    strelltest::UiRig rig;
    strelltest::TempDir packaged;
    const auto page = packaged.path() / tav::HttpConnector::MAINTENANCE_PAGE;
    std::filesystem::create_directories(page.parent_path());
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the dialog reads it.
    std::ofstream(page) << "<html><body><p>Down for maintenance</p></body></html>";
    // The page is looked up by its relative name under this root, so the root has to be set before
    // showWebView.
    plat::PackagedFiles::setRootForTests(packaged.path());
    rig.startScreen();

    int closed = 0;
    Main::makeConnectionShell()->showWebView(tav::HttpConnector::MAINTENANCE_PAGE, [&] { ++closed; });
    rig.frame();
    auto dialog = std::dynamic_pointer_cast<tav::WebViewDialog>(zokr::Zo::state());
    ASSERT_NE(dialog, nullptr);
    // The dialog shows the text of the page without its tags.
    EXPECT_EQ(dialog->shownText(), "Down for maintenance");
    rig.tap(*dialog->closeButton());
    rig.runFor(200);
    EXPECT_EQ(closed, 1) << "closing the page goes on as the connection asked";
    // The dialog was opened over the rig's screen, and closing it brings back that same state.
    EXPECT_EQ(zokr::Zo::state(), rig.screen);
}

TEST(Main, TheConfiguredEditionPicksTheLocaleTheProgramStartsIn)
{
    struct Case {
        const char* edition;
        bool publisher;
    };
    // Just "publisher" selects the publisher's locale. An unset edition and any other value tried
    // here, "tovanel" included, do not.
    for (const Case c : {Case{nullptr, false}, Case{"home", false}, Case{"publisher", true}, Case{"tovanel", false}}) {
        // The edition chosen in one round stays in static state, so each round starts from a
        // reset.
        zokr::Zo::resetForTests();
        plat::Config::instance().resetForTests();
        // A null edition leaves the key out of the configuration, which is not the same case as an
        // empty value.
        if (c.edition)
            plat::Config::instance().set(Main::CONFIG_EDITION, c.edition);
        Main::chooseEdition();
        EXPECT_EQ(zokr::Zo::isLocaleTovanel(), c.publisher) << (c.edition ? c.edition : "unset");
    }
    zokr::Zo::resetForTests();
    plat::Config::instance().resetForTests();
}

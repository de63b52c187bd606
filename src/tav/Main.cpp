/*
 * Brings the game up and feeds it events. start installs the services and hooks, registers the
 * screens, picks the edition, computes the layout from the device and screen, and only then starts
 * the engine with InitState as its first state. After that the entry calls pumpEvent repeatedly:
 * each call takes one event from the runtime, delivers network and native replies on frames, and
 * hands the event on to the engine. The layout is computed once in start and kept, and pointer
 * events are later mapped back to it when the desktop window has another size.
 */
#include "tav/Main.h"

#include "platform/gpu/Letterbox.h"


#include "tav/InitState.h"
#include "tav/common/AndroidProp.h"
#include "tav/ports/AnalyticsHook.h"
#include "tav/common/ArmatureSource.h"
#include "tav/common/BlankSwitchState.h"
#include "tav/ports/DisplayListHook.h"
#include "tav/common/NativeExtensions.h"
#include "tav/common/RoboArtSource.h"
#include "tav/ports/RsrcArmatureSource.h"
#include "tav/common/RsrcManager.h"
#include "tav/common/TimeZoneUtil.h"
#include "platform/clock/Clock.h"
#include "platform/native/NativeRuntime.h"
#include "tav/ports/RsrcSwitchHook.h"
#include "tav/ports/SkeletonClockHook.h"
#include "tav/ports/ToolkitHook.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/ports/DataStorageLocalDataHook.h"
#include "tav/data/GameSetting.h"
#include "tav/ports/GameSettingRuleHook.h"
#include "tav/ports/RsrcGameSettingLoader.h"
#include "tav/ports/EngineConnectionShell.h"
#include "tav/net/HttpConnector.h"
#include "tav/ports/HttpConnectorReportHook.h"
#include "tav/ports/CommonUICardArt.h"
#include "tav/ports/ConnectorBillingKeySource.h"
#include "tav/ports/EngineStorageShell.h"
#include "tav/ports/GameAnalyticsIds.h"
#include "tav/ports/GameConnectionData.h"
#include "tav/ports/GameNativeSettings.h"
#include "tav/ports/GameRsrcData.h"
#include "tav/ports/GameSettingUiTexts.h"
#include "tav/ports/JournalReceiptStore.h"
#include "tav/ports/ConnectionLoadingDialog.h"
#include "tav/ports/DeferredConnectionDialog.h"
#include "tav/ports/MessageDialogRsrcShell.h"
#include "tav/ports/ShellMessageBalloon.h"
#include "tav/ports/SwitchLoadingDialog.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ports/SettingsRoboArt.h"
#include "tav/ports/SystemBrowserHook.h"
#include "tav/title/TitleRegistry.h"
#include "tav/world/WorldRegistry.h"
#include "tav/battle/BattleRegistry.h"
#include "tav/talk/TalkRegistry.h"
#include "tav/lobby/LobbyRegistry.h"
#include "tav/garage/GarageRegistry.h"
#include "tav/gacha/GachaRegistry.h"
#include "tav/shop/ShopRegistry.h"
#include "tav/friends/FriendsRegistry.h"
#include "tav/mail/MailRegistry.h"
#include "tav/guild/GuildRegistry.h"
#include "tav/menu/MenuRegistry.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ports/LoadingIconHook.h"
#include "tav/ui/LoadingIcon.h"
#include "tav/ports/RsrcUiAssets.h"
#include "tav/ui/UiRegistry.h"
#include "tav/ui/WebViewDialog.h"
#include "tav/ui/UiPorts.h"
#include "zokr/Zo.h"
#include "zokr/ZoHooks.h"
#include "zokr/ZoStateFactory.h"
#include "zokr/util/ZoNumber.h"

#include "platform/app/TextInput.h"

#include "platform/audio/SoundManager.h"
#include "platform/audio/sdl/SdlAudio.h"
#include "platform/config/Config.h"
#include "platform/http/Http.h"
#include "platform/store/PackagedFiles.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace tav {

namespace {

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The leading decimal number of a text; 0 when it has none.
int leadingNumber(const std::string& text, size_t& at)
{
    // Reading moves the caller's position past the digits, so isReleaseBelow can go on from there:
    // for "4.4.2" the first call returns 4 and stops at the dot.
    int value = 0;
    bool any = false;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        value = value * 10 + (text[at++] - '0');
        any = true;
        // Stopping once the value passes 100000 keeps a long run of digits from overflowing the
        // int.
        if (value > 100000)
            break;
    }
    return any ? value : 0;
}

} // namespace

Main::RuntimeKind Main::classify(const std::string& runtimeVersion, const std::string& osName)
{
    // The first three characters of the runtime version name the platform; a shorter text is
    // simply compared as it is.
    const std::string kind = runtimeVersion.substr(0, 3);
    const bool desktopOs = startsWith(osName, "Windows") || startsWith(osName, "Mac");
    // A mobile runtime reported on Windows or Mac is not treated as mobile and ends as Other,
    // which is laid out on the full screen size.
    if ((kind == "IOS" || kind == "AND") && !desktopOs)
        return RuntimeKind::Mobile;
    // LNX counts as desktop whatever the system name is, while WIN also needs a Windows or Mac
    // name.
    if ((kind == "WIN" && desktopOs) || kind == "LNX")
        return RuntimeKind::Desktop;
    return RuntimeKind::Other;
}

// Compares major first and minor only when the majors are equal. Against 4.4, "4.3" is below,
// "4.4.2" and "5.0" are not. A missing minor counts as 0, so "4" is below 4.4 too.
bool Main::isReleaseBelow(const std::string& release, int major, int minor)
{
    size_t at = 0;
    const int releaseMajor = leadingNumber(release, at);
    int releaseMinor = 0;
    if (at < release.size() && release[at] == '.') {
        ++at;
        releaseMinor = leadingNumber(release, at);
    }
    return releaseMajor != major ? releaseMajor < major : releaseMinor < minor;
}

Main::Layout Main::computeLayout(const plat::DeviceFacts& device, const plat::ScreenSize& screen,
                                 const std::optional<std::string>& androidRelease)
{
    Layout layout;
    layout.kind = classify(device.runtimeVersion, device.osName);
    // Mobile and Other take the full screen size; a desktop takes the current window size instead.
    switch (layout.kind) {
    case RuntimeKind::Mobile:
        layout.w = screen.fullWidth;
        layout.h = screen.fullHeight;
        // The width is trimmed only when the release is known and below 4.4; without a release the
        // full width stays.
        if (startsWith(device.runtimeVersion, "AND") && androidRelease && isReleaseBelow(*androidRelease, 4, 4))
            layout.w = screen.fullWidth - ANDROID_LEGACY_TRIM;
        break;
    case RuntimeKind::Desktop:
        layout.w = screen.width;
        layout.h = screen.height;
        break;
    case RuntimeKind::Other:
        layout.w = screen.fullWidth;
        layout.h = screen.fullHeight;
        break;
    }
    const double widthRatio = double(layout.w) / FIXED_WIDTH;
    const double heightRatio = double(layout.h) / FIXED_HEIGHT;
    // The smaller ratio is taken so that the whole fixed canvas fits in both directions with its
    // aspect kept.
    layout.zoom = std::min(widthRatio, heightRatio);
    // Only the direction with room left gets an offset, half of the spare space, which centres the
    // canvas. With a width ratio of 2 and a height ratio of 1.5 the zoom is 1.5 and offsetX is a
    // quarter of FIXED_WIDTH. Equal ratios leave both offsets at their defaults.
    if (widthRatio < heightRatio)
        layout.offsetY = zokr::ZoNumber::toInt32((layout.h - FIXED_HEIGHT * layout.zoom) / 2);
    else if (heightRatio < widthRatio)
        layout.offsetX = zokr::ZoNumber::toInt32((layout.w - FIXED_WIDTH * layout.zoom) / 2);
    return layout;
}

// Gives the connection code its way to the screen through two callbacks, one opening a web view
// and one setting up the common UI, so that it needs no direct call to either.
std::shared_ptr<EngineConnectionShell> Main::makeConnectionShell()
{
    auto shell = std::make_shared<EngineConnectionShell>();
    shell->webView = [](const std::string& path, std::function<void()> closed) {
        WebViewDialog::show(path, std::move(closed));
    };
    shell->commonUI = [] { CommonUIDesc::init(); };
    return shell;
}

// Fills the static seats through which the lower layers reach the game: connector, storage,
// settings, resources, dialogs and engine hooks. start calls it before the engine starts, because
// the first state already uses settings, resources and storage.
void Main::installServices(std::shared_ptr<plat::AudioBackend> audio)
{
    using zokr::ZoHooks;

    // Without a backend from the caller, sound goes through SDL, given the root of the packaged
    // files.
    if (!audio)
        audio = std::make_shared<plat::SdlAudio>(plat::PackagedFiles::root().string());
    plat::SoundManager::install(std::move(audio));

    auto connectionShell = makeConnectionShell();
    auto connectionDialog
        = std::make_shared<DeferredConnectionDialog>([] { return std::make_shared<ConnectionLoadingDialog>(); });
    // The connector gets the same shell and dialog objects for as long as it holds them; the two
    // are shared, not copied.
    HttpConnector::install({connectionShell, connectionDialog, std::make_shared<GameConnectionData>(), nullptr});
    DataStorage::install(std::make_shared<EngineStorageShell>());
    GameSetting::setLoader(std::make_shared<RsrcGameSettingLoader>());

    RsrcManager::install(
        {std::make_shared<GameRsrcData>(), std::make_shared<MessageDialogRsrcShell>(), std::make_shared<CommonUICardArt>()});
    ArmatureSource::install(std::make_shared<RsrcArmatureSource>());
    RoboArtSource::install(std::make_shared<SettingsRoboArt>());
    UiPorts::texts = std::make_shared<GameSettingUiTexts>();
    UiPorts::assets = std::make_shared<RsrcUiAssets>();
    ZoUtil::install({SwitchLoadingDialog::make, [](const std::string& key) { return GameSetting::getUIText(key); },
                     ShellMessageBalloon::make});
    NativeExtensions::installServices(std::make_shared<GameNativeSettings>(),
                                      std::make_shared<ConnectorBillingKeySource>(),
                                      std::make_shared<JournalReceiptStore>());
    // Only the dialog port is filled. With the other two left empty, InitState ends the
    // application through the runtime and asks the device itself whether a network interface is
    // up.
    InitState::install({[](int kind, const std::string& text, std::function<void(int)> choice) {
                            MessageDialog::show(kind, text, std::move(choice));
                        },
                        nullptr, nullptr});

    ZoHooks::report = std::make_shared<HttpConnectorReportHook>();
    ZoHooks::localData = std::make_shared<DataStorageLocalDataHook>();
    ZoHooks::rules = std::make_shared<GameSettingRuleHook>();
    ZoHooks::loadingIcon = std::make_shared<LoadingIconHook>();
    ZoHooks::screenSwitch = std::make_shared<RsrcSwitchHook>();
    ZoHooks::analytics = std::make_shared<AnalyticsHook>(std::make_shared<GameAnalyticsIds>());
    // InitState::setupCompleted checks this seat and starts the display list only when it is
    // filled.
    ZoHooks::displayList = std::make_shared<DisplayListHook>();
    ZoHooks::skeletonClock = std::make_shared<SkeletonClockHook>();
    ZoHooks::toolkit = std::make_shared<ToolkitHook>();
    ZoHooks::browser = std::make_shared<SystemBrowserHook>();
}

// Makes the screens known to the factory by name. This has to happen before InitState runs,
// because it looks up the title and the splash by name and goes on without the splash when that
// one is not registered.
void Main::registerScreens()
{
    zokr::ZoStateFactory::registerState("InitState", [] { return std::make_shared<InitState>(); });
    UiRegistry::registerStates();
    TitleRegistry::registerStates();
    WorldRegistry::registerStates();
    BattleRegistry::registerStates();
    TalkRegistry::registerStates();
    LobbyRegistry::registerStates();
    GarageRegistry::registerStates();
    GachaRegistry::registerStates();
    ShopRegistry::registerStates();
    FriendsRegistry::registerStates();
    MailRegistry::registerStates();
    GuildRegistry::registerStates();
    MenuRegistry::registerStates();
}

// Runs the whole set-up in a fixed order, with the engine near the end. The runtime is kept by
// address, and its clock is passed in a shared_ptr that owns nothing, so the caller must keep the
// runtime alive as long as the game runs. An error in any step is logged, sent as a trace and
// thrown on.
void Main::start(plat::AppRuntime& runtime, std::shared_ptr<plat::AudioBackend> audio)
{
    using zokr::Zo;
    using zokr::ZoLogger;
    try {
        runtime_ = &runtime;
        // The player's dates, days and count-downs run on the program's clock, as its timer does,
        // so that they follow the days a scripted play lets pass; the runtime outlives the game.
        TimeZoneUtil::setClock(std::shared_ptr<const plat::Clock>(std::shared_ptr<void>(), &runtime.clock()));
        if (auto input = runtime.textInput())
            plat::TextInput::install(std::move(input));
        ZoLogger::writeDebugLog(std::string("version ") + APPLICATION_VERSION + " - " + APPLICATION_ID);
        installServices(std::move(audio));
        registerScreens();
        // Comes before the engine start because InitState::create already branches on the locale.
        chooseEdition();

        const plat::DeviceFacts& device = runtime.device();
        const plat::ScreenSize screen = runtime.screen();
        std::optional<std::string> androidRelease;
        // The system properties are read only on an Android runtime. If the read fails,
        // androidRelease stays empty and computeLayout leaves the width untrimmed.
        if (startsWith(device.runtimeVersion, "AND")) {
            const AndroidProp properties;
            if (properties.isSuccess())
                androidRelease = properties.build_version_release();
        }
        layout_ = computeLayout(device, screen, androidRelease);
        // InitState::setupCompleted reads this flag to decide whether the orientation handler is
        // set up, so it has to be set before the engine starts.
        Zo::mobile = layout_.kind == RuntimeKind::Mobile;
        Zo::offsetX = layout_.offsetX;
        Zo::offsetY = layout_.offsetY;

        // One line gathers every input and result of the layout, so a wrong zoom or offset can be
        // traced from the log alone.
        std::ostringstream line;
        line << "canvas " << FIXED_WIDTH << "x" << FIXED_HEIGHT << " stage " << screen.width << "x" << screen.height
             << " full screen " << screen.fullWidth << "x" << screen.fullHeight << " ratios "
             << double(layout_.w) / FIXED_WIDTH << " " << double(layout_.h) / FIXED_HEIGHT << " mobile "
             << (Zo::mobile ? "true" : "false") << " w " << layout_.w << " h " << layout_.h << " resolution "
             << device.screenResolutionX << "x" << device.screenResolutionY << " zoom " << layout_.zoom << " offset "
             << layout_.offsetX << "," << layout_.offsetY << " runtime " << device.runtimeVersion << " on "
             << device.osName;
        ZoLogger::writeDebugLog(line.str());

        zokr::ZoOptions options;
        // The first state is made directly here and not looked up by name in the factory.
        options.initialState = [] { return std::make_shared<InitState>(); };
        options.width = FIXED_WIDTH;
        options.height = FIXED_HEIGHT;
        // The engine works in the fixed canvas size; this factor alone carries the size of the
        // real screen.
        options.zoom = layout_.zoom;
        options.framerate = FRAME_RATE;
        options.applicationVersion = APPLICATION_VERSION;
        options.applicationVersLabel = APPLICATION_VERSION_LABEL;
        options.appID = APPLICATION_ID;
        Zo::start(runtime, std::move(options));
        // The context is checked because it can be absent after the start; the size logged is the
        // canvas times the zoom, as toStage computes it.
        if (Zo::context())
            ZoLogger::writeDebugLog("back buffer " + std::to_string(zokr::ZoNumber::toInt32(FIXED_WIDTH * layout_.zoom))
                                    + "x" + std::to_string(zokr::ZoNumber::toInt32(FIXED_HEIGHT * layout_.zoom))
                                    + " on " + Zo::context()->driverInfo());

        // Reached only when the engine start did not throw; an error in here is reported in the
        // same way as the others.
        NativeExtensions::setup();
    } catch (const std::exception& error) {
        // The report is written to the local log before it is sent, so it is kept there even if
        // sending fails.
        const std::string report = std::string("Main setup error : ") + error.what();
        ZoLogger::writeDebugLog(report);
        HttpConnector::sendTraceLog(report);
        // Without a started engine there is nothing to run: the entry ends with the error.
        throw;
    }
}

void Main::chooseEdition()
{
    // A missing setting means home. Only "publisher" changes the start locale; an unknown value is
    // logged and otherwise treated as home.
    const std::string edition = plat::Config::instance().getString(CONFIG_EDITION, "home");
    if (edition == "publisher")
        zokr::Zo::setStartLocale(PUBLISHER_START_LOCALE);
    else if (edition != "home")
        zokr::ZoLogger::writeDebugLog(std::string("config: \"") + CONFIG_EDITION + "\" is not home or publisher; starting as home");
}

// Handles one event and tells the caller whether to go on. It returns false before start has run
// and on Quit, which is not passed to the engine.
bool Main::pumpEvent()
{
    if (!runtime_)
        return false;
    const plat::AppEvent event = runtime_->waitEvent();
    if (event.type == plat::AppEventType::Quit)
        return false;
    // Replies and native reports are delivered only on frames; other events go straight to the
    // engine.
    if (event.type == plat::AppEventType::Frame) {
        // Replies land before the frame, so their callbacks and the states see them at once.
        plat::Http::client().pump();
        HttpConnector::main().update();
        plat::NativeRuntime::instance()->pump();
        ++frameCount_;
    }
    // The window size is asked for anew with each event, since a desktop window can change size
    // while layout_ stays as computed at the start.
    zokr::Zo::handleEvent(toStage(layout_, runtime_->screen(), event));
    return true;
}

// Maps a pointer position in the current window to the stage size of the layout. The event is
// taken by value, so the caller's copy is unchanged.
plat::AppEvent Main::toStage(const Layout& layout, const plat::ScreenSize& window, plat::AppEvent event)
{
    const bool pointer = event.type == plat::AppEventType::PointerDown || event.type == plat::AppEventType::PointerMove
        || event.type == plat::AppEventType::PointerUp;
    // Events without a position, non-desktop runtimes and a window still at its starting size need
    // no mapping.
    if (!pointer || layout.kind != RuntimeKind::Desktop || (window.width == layout.w && window.height == layout.h))
        return event;
    const int backWidth = zokr::ZoNumber::toInt32(FIXED_WIDTH * layout.zoom);
    const int backHeight = zokr::ZoNumber::toInt32(FIXED_HEIGHT * layout.zoom);
    // The picture keeps its starting pixel size and is fitted into the window as it is now, so
    // positions are first brought back to picture pixels.
    const plat::Letterbox fit = plat::Letterbox::of(backWidth, backHeight, window.width, window.height);
    // The offset is added because the picture starts there on the stage: with an offsetX of 100,
    // picture position 0 becomes 100.
    event.x = float(fit.toPictureX(event.x) + layout.offsetX);
    event.y = float(fit.toPictureY(event.y) + layout.offsetY);
    return event;
}

// Clears only the members of Main; the services and hooks installed by start stay in their seats.
void Main::resetForTests()
{
    runtime_ = nullptr;
    layout_ = Layout{};
    frameCount_ = 0;
}

} // namespace tav

// The application: measures the screen, fits the fixed canvas into it with letterbox bars,
// installs every service the engine and the game reach through their seams, and starts the
// engine with InitState as the first state. Its loop runs the engine's frames and, once a frame,
// the HTTP client and the server connection's timers.
#pragma once

#include "platform/app/AppEvent.h"
#include "platform/app/AppRuntime.h"
#include "platform/app/CanvasSize.h"
#include "platform/process/ProcessReset.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace plat {
class AudioBackend;
}

namespace tav {

class EngineConnectionShell;

enum class CanvasRuntimeKind { Mobile, Desktop, Other };

// How the canvas lies on the screen.
struct CanvasLayout {
    CanvasRuntimeKind kind = CanvasRuntimeKind::Other;
    // The device size the zoom is taken from, in device pixels.
    int w = 0;
    int h = 0;
    double zoom = 1;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
};

class Main {
public:
    static constexpr int FIXED_WIDTH = plat::CanvasSize::width;
    static constexpr int FIXED_HEIGHT = plat::CanvasSize::height;
    static constexpr unsigned FRAME_RATE = 60;
    // Android releases below 4.4 lose this much of the full-screen width to the system bar.
    static constexpr int ANDROID_LEGACY_TRIM = 90;

    // The application descriptor.
    static constexpr const char* APPLICATION_VERSION = "1.0.0";
    static constexpr const char* APPLICATION_VERSION_LABEL = "1.0.0";
    static constexpr const char* APPLICATION_ID = "com.quillmarn.pelm";

    using RuntimeKind = CanvasRuntimeKind;
    using Layout = CanvasLayout;

    // From the runtime's version text and OS name. The desktop runtime of this build names
    // itself "LNX" and counts as a desktop, whose stage is its window.
    static RuntimeKind classify(const std::string& runtimeVersion, const std::string& osName);
    // androidRelease: the build properties' release text when they could be read.
    static Layout computeLayout(const plat::DeviceFacts& device, const plat::ScreenSize& screen,
                                const std::optional<std::string>& androidRelease);
    // Compares by major number, then minor number; a missing number counts as 0.
    static bool isReleaseBelow(const std::string& release, int major, int minor);

    static const Layout& layout() { return layout_; }
    // A pointer event of a desktop window resized since the start, taken back to where it lies on
    // the stage the layout was made for: the canvas is shown letterboxed in the window as it is
    // now. Any other event, and any event of a window of the layout's size, comes back as it was.
    static plat::AppEvent toStage(const Layout& layout, const plat::ScreenSize& window, plat::AppEvent event);

    // The application's entry: installs every service, fits the canvas into the runtime's screen
    // and starts the engine with InitState on it. audio is the sound device; the SDL mixer when
    // none is given. An error is logged, reported to the server as "Main setup error : " and
    // thrown on.
    static void start(plat::AppRuntime& runtime, std::shared_ptr<plat::AudioBackend> audio = nullptr);
    // Config key of the edition: "home" (the default) or "publisher", which starts in the
    // publisher's locale and so reads its packaged settings and shows its splash.
    static constexpr const char* CONFIG_EDITION = "client.edition";
    static constexpr const char* PUBLISHER_START_LOCALE = "en";
    static void chooseEdition();
    // Takes one event from the runtime; each frame also moves the HTTP transfers and the server
    // connection's timers on. False once the runtime answers Quit.
    static bool pumpEvent();
    // Frame events handled since start.
    static uint64_t frameCount() { return frameCount_; }
    // Every seat of the engine and every port of the game filled with its real implementation.
    static void installServices(std::shared_ptr<plat::AudioBackend> audio);
    // The connection's view of the engine, with the UI kit's web view and shared resources in it.
    static std::shared_ptr<EngineConnectionShell> makeConnectionShell();
    // The screens and dialogs that exist, by class name; a screen a later part of the game
    // brings registers itself beside them.
    static void registerScreens();

    static void resetForTests();
    static inline const plat::ProcessReset processReset{&resetForTests};

private:
    static inline plat::AppRuntime* runtime_ = nullptr;
    static inline Layout layout_;
    static inline uint64_t frameCount_ = 0;
};

} // namespace tav

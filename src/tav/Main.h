// The application: measures the screen, fits the 1136 x 640 canvas into it with letterbox bars,
// installs every service the engine and the game reach through their seams, and starts the
// engine with InitState as the first state. Its loop runs the engine's frames and, once a frame,
// the HTTP client and the server connection's timers.
#pragma once

#include "platform/app/AppEvent.h"
#include "platform/app/AppRuntime.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tav {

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
    static constexpr int FIXED_WIDTH = 1136;
    static constexpr int FIXED_HEIGHT = 640;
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

    static void resetForTests();

private:
    static inline plat::AppRuntime* runtime_ = nullptr;
    static inline Layout layout_;
};

} // namespace tav

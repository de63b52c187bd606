#include "tav/Main.h"

#include "zokr/Zo.h"
#include "zokr/util/ZoNumber.h"

#include <algorithm>
#include <cstdlib>

namespace tav {

namespace {

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The leading decimal number of a text; 0 when it has none.
int leadingNumber(const std::string& text, size_t& at)
{
    int value = 0;
    bool any = false;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        value = value * 10 + (text[at++] - '0');
        any = true;
        if (value > 100000)
            break;
    }
    return any ? value : 0;
}

} // namespace

Main::RuntimeKind Main::classify(const std::string& runtimeVersion, const std::string& osName)
{
    const std::string kind = runtimeVersion.substr(0, 3);
    const bool desktopOs = startsWith(osName, "Windows") || startsWith(osName, "Mac");
    if ((kind == "IOS" || kind == "AND") && !desktopOs)
        return RuntimeKind::Mobile;
    if ((kind == "WIN" && desktopOs) || kind == "LNX")
        return RuntimeKind::Desktop;
    return RuntimeKind::Other;
}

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
    switch (layout.kind) {
    case RuntimeKind::Mobile:
        layout.w = screen.fullWidth;
        layout.h = screen.fullHeight;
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
    layout.zoom = std::min(widthRatio, heightRatio);
    if (widthRatio < heightRatio)
        layout.offsetY = zokr::ZoNumber::toInt32((layout.h - FIXED_HEIGHT * layout.zoom) / 2);
    else if (heightRatio < widthRatio)
        layout.offsetX = zokr::ZoNumber::toInt32((layout.w - FIXED_WIDTH * layout.zoom) / 2);
    return layout;
}

void Main::resetForTests()
{
    runtime_ = nullptr;
    layout_ = Layout{};
}

} // namespace tav

// The engine on a scripted pointer for click tests, posing as a platform, with a screen state that
// logged sprites are added to.
#pragma once

#include "support/ZoRig.h"

#include "zokr/Zo.h"
#include "zokr/ZoGroup.h"
#include "zokr/ex/ZoExtendedSprite.h"

#include <memory>
#include <string>
#include <vector>

namespace strelltest {

// The engine on a scripted pointer, posing as a platform ("" keeps the desktop), with a screen
// state that sprites are added to and a log of their presses and releases.
struct ClickRig : ZoRig {
    explicit ClickRig(const std::string& platform = "")
    {
        runtime.device().emulate(platform);
        screen = std::make_shared<ProbeState>("screen", trace);
        start(screen);
        frame();
    }

    void frame()
    {
        time += 16;
        frameAt(time);
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            frame();
    }
    static void pointer(plat::AppEventType type, double x, double y)
    {
        zokr::Zo::handleEvent(plat::AppEvent::pointer(type, float(x), float(y)));
    }
    void press(double x, double y) { pointer(plat::AppEventType::PointerDown, x, y); }
    void moveTo(double x, double y) { pointer(plat::AppEventType::PointerMove, x, y); }
    void release(double x, double y) { pointer(plat::AppEventType::PointerUp, x, y); }

    // A logged sprite: "name.press" and "name.release" or "name.cancel".
    std::shared_ptr<zokr::ZoExtendedSprite> sprite(const std::string& name, double x, double y, int w, int h,
                                             zokr::ZoGroup* group = nullptr)
    {
        auto s = std::make_shared<zokr::ZoExtendedSprite>(x, y);
        s->create(w, h);
        s->mousePressedCallback = [this, name](zokr::ZoExtendedSprite&, double, double) { events.push_back(name + ".press"); };
        s->mouseReleasedCallback = [this, name](zokr::ZoExtendedSprite& self, double, double) {
            events.push_back(name + (self.canceledAfterPressed ? ".cancel" : ".release"));
        };
        (group ? *group : *screen).add(s);
        return s;
    }

    std::shared_ptr<std::vector<std::string>> trace = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<ProbeState> screen;
    std::vector<std::string> events;
    uint32_t time = 0;
};

} // namespace strelltest

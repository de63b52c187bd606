/*
 * Checks the scripted runtime, which plays a prepared list of events against a manual clock, and
 * the device facts read from environment variables and configuration. In the runtime tests a
 * script is queued first, then waitEvent() hands out one event at a time and moves the clock to
 * its time, so nothing really waits. The device tests change process-wide state, the environment
 * and the shared Config, before they call fromEnvironment().
 */
#include "platform/app/DeviceFacts.h"
#include "platform/app/scripted/ScriptedAppRuntime.h"
#include "platform/config/Config.h"

#include <gtest/gtest.h>

#include <cstdlib>

using plat::AppEvent;
using plat::AppEventType;

TEST(ScriptedAppRuntime, DeliversEventsInTimeOrderOnTheManualClock)
{
    plat::ManualClock clock(1000);
    plat::ScriptedAppRuntime runtime(clock);
    // The events are queued out of order on purpose. Two share the time 1050, and the key queued
    // first must also come out first, so equal times keep the order of the calls.
    runtime.at(1050, AppEvent::key(AppEventType::KeyDown, AppEvent::KEY_BACK))
        .at(1016, AppEvent::frame())
        .at(1050, AppEvent::pointer(AppEventType::PointerDown, 3, 4))
        .at(1020, AppEvent::of(AppEventType::FocusLost));

    struct Expected {
        AppEventType type;
        uint32_t time;
    };
    const Expected order[] = {{AppEventType::Frame, 1016},
                              {AppEventType::FocusLost, 1020},
                              {AppEventType::KeyDown, 1050},
                              {AppEventType::PointerDown, 1050}};
    for (const Expected& e : order) {
        AppEvent event = runtime.waitEvent();
        EXPECT_EQ(event.type, e.type);
        EXPECT_EQ(clock.millisSinceStart(), e.time);
    }
    // An exhausted script answers Quit, which is what ends a loop over waitEvent().
    EXPECT_EQ(runtime.waitEvent().type, AppEventType::Quit);
}

TEST(ScriptedAppRuntime, FramesFollowTheLastEventAndRatesAreRecorded)
{
    plat::ManualClock clock;
    plat::ScriptedAppRuntime runtime(clock);
    // Three frames 16 ms apart, counted from the clock's start at 0, fall at 16, 32 and 48. The
    // setFrameRate calls that follow leave these times alone and only show up in the history.
    runtime.frames(3, 16);
    runtime.setFrameRate(1);
    runtime.setFrameRate(60);
    for (uint32_t t : {16u, 32u, 48u}) {
        EXPECT_EQ(runtime.waitEvent().type, AppEventType::Frame);
        EXPECT_EQ(clock.millisSinceStart(), t);
    }
    EXPECT_EQ(runtime.frameRateHistory(), (std::vector<unsigned>{1, 60}));
}

TEST(ScriptedAppRuntime, QuickStraightDragsBecomeSwipes)
{
    struct Case {
        float x0, y0, x1, y1;
        uint32_t duration;
        bool swipe;
        int dx, dy;
    };
    // A swipe needs length, speed and a clear main axis. The first case moves 200 across and 10
    // down in 200 ms and gives (1, 0); the last moves 200 by 180 and stays a plain drag. Up is
    // negative y.
    const Case cases[] = {
        {100, 100, 300, 110, 200, true, 1, 0},  // right
        {300, 100, 100, 100, 200, true, -1, 0}, // left
        {100, 300, 100, 100, 100, true, 0, -1}, // up
        {100, 100, 130, 100, 100, false, 0, 0}, // too short
        {100, 100, 400, 100, 900, false, 0, 0}, // too slow
        {100, 100, 300, 280, 200, false, 0, 0}, // diagonal
    };
    for (const Case& c : cases) {
        plat::ManualClock clock;
        plat::ScriptedAppRuntime runtime(clock);
        runtime.drag(c.x0, c.y0, c.x1, c.y1, 10, c.duration);
        std::vector<AppEvent> events;
        for (AppEvent e = runtime.waitEvent(); e.type != AppEventType::Quit; e = runtime.waitEvent())
            events.push_back(e);
        ASSERT_GE(events.size(), 2u);
        EXPECT_EQ(events.front().type, AppEventType::PointerDown);
        const AppEvent& last = events.back();
        if (c.swipe) {
            ASSERT_EQ(last.type, AppEventType::Swipe);
            // The swipe comes in addition to the pointer's release and after it, so the release is
            // the last event but one.
            EXPECT_EQ(events[events.size() - 2].type, AppEventType::PointerUp);
            EXPECT_EQ(last.swipeX, c.dx);
            EXPECT_EQ(last.swipeY, c.dy);
        } else {
            EXPECT_EQ(last.type, AppEventType::PointerUp);
        }
    }
}

TEST(DeviceFacts, LanguagesComeFromTheEnvironment)
{
    struct Case {
        const char* tag;
        const char* primary;
    };
    // Most tags shrink to their language, but Chinese keeps a region because the script differs:
    // zh-HK joins zh-TW, and a bare zh counts as zh-CN.
    const Case cases[] = {{"en-US", "en"}, {"ja-JP", "ja"}, {"zh-TW", "zh-TW"}, {"zh-HK", "zh-TW"},
                          {"zh-CN", "zh-CN"}, {"zh", "zh-CN"}, {"pt-BR", "pt"}, {"th", "th"}};
    for (const Case& c : cases)
        EXPECT_EQ(plat::DeviceFacts::primaryLanguage(c.tag), c.primary) << c.tag;

    // The encoding after the dot and the modifier after the @ are dropped, and the underscore
    // becomes a hyphen. The C locale names no language and gives an empty tag.
    EXPECT_EQ(plat::DeviceFacts::tagFromLocaleName("ko_KR.UTF-8"), "ko-KR");
    EXPECT_EQ(plat::DeviceFacts::tagFromLocaleName("de_DE@euro"), "de-DE");
    EXPECT_EQ(plat::DeviceFacts::tagFromLocaleName("C.UTF-8"), "");

    // LANGUAGE is a list in order of preference and comes before LANG, whose locale is added at
    // the end. LC_ALL is removed so that a value from the caller's shell cannot change the result.
    setenv("LANGUAGE", "fr_FR:en_GB", 1);
    setenv("LANG", "ja_JP.UTF-8", 1);
    unsetenv("LC_ALL");
    plat::DeviceFacts facts = plat::DeviceFacts::fromEnvironment();
    EXPECT_EQ(facts.language, "fr");
    EXPECT_EQ(facts.languages, (std::vector<std::string>{"fr-FR", "en-GB", "ja-JP"}));
    unsetenv("LANGUAGE");
    EXPECT_EQ(plat::DeviceFacts::fromEnvironment().language, "ja");
}

TEST(DeviceFacts, ConfigEmulatesAMobilePlatform)
{
    struct Case {
        const char* emulate;
        const char* runtimeVersionStart;
        const char* manufacturer;
    };
    // An unknown name such as windows falls back to the same prefix as no emulation. A null
    // manufacturer means that the field is not checked for that case.
    const Case cases[] = {{"ios", "IOS ", "iOS"}, {"android", "AND ", "Android"}, {"", "LNX ", nullptr}, {"windows", "LNX ", nullptr}};
    for (const Case& c : cases) {
        plat::Config::instance().set("platform.emulate", c.emulate);
        plat::DeviceFacts facts = plat::DeviceFacts::fromEnvironment();
        EXPECT_TRUE(facts.runtimeVersion.starts_with(c.runtimeVersionStart)) << c.emulate;
        if (c.manufacturer) {
            EXPECT_EQ(facts.manufacturer, c.manufacturer) << c.emulate;
        }
    }
    // Config is one shared instance, so the last emulated name would otherwise leak into later
    // tests.
    plat::Config::instance().resetForTests();
}

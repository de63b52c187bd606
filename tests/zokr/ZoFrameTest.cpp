/*
 * Checks the engine's frame as a whole: the order of its steps, its clock, its error handling and
 * how it starts or recovers from a lost graphics context. Probe states, a front group entity and
 * hook objects write into one shared trace, and a test compares that list with the expected
 * sequence. ZoRig supplies a scripted runtime, clock and GPU, and the test decides when each frame
 * happens. Hooks and device strings have to be in place before the step that reads them, which for
 * the device means before start.
 */
#include "platform/app/CanvasSize.h"
#include "support/ZoRig.h"

#include "zokr/Zo.h"
#include "zokr/ZoGroup.h"
#include "zokr/ZoHooks.h"
#include "zokr/ZoLostContextHandler.h"
#include "zokr/ZoState.h"

#include <gtest/gtest.h>

#include <stdexcept>

using strelltest::ProbeState;
using strelltest::ZoRig;
using zokr::Zo;
using zokr::ZoHooks;

namespace {

using Trace = std::shared_ptr<std::vector<std::string>>;

// One list is shared by all probes and hooks, so entries from different objects keep their
// relative order, and shared ownership keeps it alive as long as something can still write to it.
Trace newTrace()
{
    return std::make_shared<std::vector<std::string>>();
}

std::shared_ptr<ProbeState> probe(const std::string& name, const Trace& trace)
{
    return std::make_shared<ProbeState>(name, trace);
}

// An entity of the front group that notes its passes and the clock it saw.
struct FrontProbe : zokr::ZoEntity {
    Trace trace;
    // No frame gives a negative step, so -1 left here would show that the probe was never updated.
    double seenDt = -1;
    uint32_t seenNow = 0;
    explicit FrontProbe(Trace t)
        : trace(std::move(t))
    {
    }
    void update() override
    {
        trace->push_back("front.update");
        seenDt = Zo::dt;
        seenNow = Zo::now;
    }
    void draw() override { trace->push_back("front.draw"); }
};

// Claims to be running, so its render call shows up in the trace and marks its place between the
// two layers of state drawing.
struct TracingDisplayList : zokr::ZoDisplayListHook {
    Trace trace;
    explicit TracingDisplayList(Trace t)
        : trace(std::move(t))
    {
    }
    bool isRunning() const override { return true; }
    void render() override { trace->push_back("displayList"); }
    void dispose() override { trace->push_back("displayList.dispose"); }
};

struct TracingSkeleton : zokr::ZoSkeletonClockHook {
    Trace trace;
    explicit TracingSkeleton(Trace t)
        : trace(std::move(t))
    {
    }
    // Seconds become whole milliseconds, so a step of 0.1 is noted as "skeleton 100".
    void advanceTime(double seconds) override { trace->push_back("skeleton " + std::to_string(int(seconds * 1000))); }
    void clear() override { trace->push_back("skeleton.clear"); }
};

struct TracingSwitch : zokr::ZoScreenSwitchHook {
    Trace trace;
    explicit TracingSwitch(Trace t)
        : trace(std::move(t))
    {
    }
    void cleanupResources() override { trace->push_back("cleanup"); }
    void clearResourceCache() override { trace->push_back("clearCache"); }
};

struct RecordingReports : zokr::ZoReportHook {
    std::vector<std::string> sent;
    void sendTraceLog(const std::string& text) override { sent.push_back(text); }
};

struct RecordingLocalData : zokr::ZoLocalDataHook {
    int saves = 0;
    void setBlurFilterOffAndSave() override { ++saves; }
};

struct Rules : zokr::ZoRuleHook {
    bool selectCountry = false;
    bool multiLanguage = false;
    std::string ruleLocale;
    // Knows two flags and answers false for any other, because the second comparison then fails.
    bool hasRuleFlag(int flag) const override
    {
        return flag == Zo::RULEFLAG_SELECT_COUNTRY ? selectCountry
                                                   : flag == Zo::RULEFLAG_MULTI_LANGUAGE && multiLanguage;
    }
    std::string getRuleLocale() const override { return ruleLocale; }
};

// A state that runs something of the test's in its update.
struct ActingState : ProbeState {
    std::function<void()> act;
    ActingState(std::string name, Trace trace, std::function<void()> fn)
        : ProbeState(std::move(name), std::move(trace))
        , act(std::move(fn))
    {
    }
    // The probe's own entry is written first, so the trace shows the update even when act throws
    // or changes the state stack. An empty act is skipped.
    void update() override
    {
        ProbeState::update();
        if (act)
            act();
    }
};

} // namespace

TEST(ZoFrame, RunsUpdateDrawLayersDisposalAndSwitchInOrder)
{
    ZoRig rig;
    Trace trace = newTrace();
    ZoHooks::displayList = std::make_shared<TracingDisplayList>(trace);
    ZoHooks::skeletonClock = std::make_shared<TracingSkeleton>(trace);
    ZoHooks::screenSwitch = std::make_shared<TracingSwitch>(trace);
    rig.gpu.setTrace([trace](const char* what) { trace->push_back(std::string("gpu.") + what); });
    // Starts without an action; the switch is assigned below, once the state it leads to exists.
    auto world = std::make_shared<ActingState>("world", trace, nullptr);
    rig.start(world);
    auto next = probe("next", trace);
    world->act = [&] { Zo::switchState(next); };
    Zo::pushState(probe("dialog", trace));
    auto popup = std::make_shared<ActingState>("popup", trace, [] { Zo::popState(); });
    Zo::pushState(popup);
    Zo::getFrontGroup()->add(std::make_shared<FrontProbe>(trace));
    // Left to show that a switch drops waiting callbacks: "scheduled" must not appear in the
    // trace.
    Zo::scheduleCallback(1, [trace] { trace->push_back("scheduled"); });
    Zo::sequenceCallback([trace] { trace->push_back("sequenced"); });
    // Drops what start and the pushes wrote, so that the comparison begins with the first frame.
    trace->clear();

    rig.frameAt(100);
    rig.frameAt(116);

    // States update from the top down but draw from the bottom up, in two layers with the display
    // list between them. The popup removes itself during its update, so it is never drawn, dialog
    // resumes and still updates in the same frame, and the popup is disposed only after the
    // present.
    const std::vector<std::string> expected = {// The first frame has dt 0, so the game-time callback waits; the start's
                                               // own switch frees the assets of no screen before.
        "skeleton 100", "cleanup", "sequenced", "popup.update", "dialog.resume:popup", "dialog.update", "world.update",
        "front.update", "gpu.clear", "world.draw0", "dialog.draw0", "displayList", "world.draw1", "dialog.draw1",
        "front.draw", "gpu.present", "popup.dispose",
        // The switch runs after everything else of the frame.
        "next.create",
        // The switch dropped the scheduled callback; the next frame disposes the old states, bottom
        // first, then frees their assets.
        "skeleton 16", "world.dispose", "dialog.dispose", "cleanup", "next.update", "front.update", "gpu.clear",
        "next.draw0", "displayList", "next.draw1", "front.draw", "gpu.present"};
    EXPECT_EQ(*trace, expected);
    ASSERT_EQ(Zo::states().size(), 1u);
    EXPECT_EQ(Zo::states().back(), next);
}

TEST(ZoFrame, FailedFrameSkipsItsRestButStillSwitches)
{
    ZoRig rig;
    auto reports = std::make_shared<RecordingReports>();
    ZoHooks::report = reports;
    Trace trace = newTrace();
    auto next = probe("next", trace);
    // The switch is asked for before the throw, so the test can tell a skipped frame from a lost
    // request.
    auto broken = std::make_shared<ActingState>("broken", trace, [&] {
        Zo::switchState(next);
        throw std::runtime_error("state update failed");
    });
    rig.start(broken);
    trace->clear();
    // Starting may already have presented, so later counts are compared with this one.
    const uint32_t presents = rig.gpu.presents();

    rig.frameAt(100);

    // Nothing after the failing update ran: no clear, no draw and no present, yet the next state
    // was created.
    EXPECT_EQ(*trace, (std::vector<std::string>{"broken.update", "next.create"}));
    EXPECT_EQ(rig.gpu.presents(), presents);
    ASSERT_EQ(reports->sent.size(), 1u);
    EXPECT_NE(reports->sent[0].find("state update failed"), std::string::npos);
    EXPECT_EQ(Zo::state(), next);

    // The next frame runs normally.
    rig.frameAt(116);
    EXPECT_EQ(trace->back(), "next.draw1");
    EXPECT_EQ(rig.gpu.presents(), presents + 1);
}

TEST(ZoFrame, ClockArithmetic)
{
    // The clock runs in whole milliseconds: elapsed time is scaled by Zo::timeScale, then by the
    // top state's scale, cutting off the fraction each time. A nowBefore of 0 leaves the clock as
    // the first frame set it.
    struct Case {
        const char* name;
        double timeScale;
        double topTimeScale;
        bool fixedTimestep;
        uint32_t nowBefore;
        uint32_t elapsed;
        uint32_t expectedNow;
        double expectedDt;
    };
    const Case cases[] = {
        {"plain 16 ms", 1, 1, false, 0, 16, 1016, 0.016},
        {"top state at 1.5 over 17 ms", 1, 1.5, false, 0, 17, 1025, 0.025},
        // trunc(15 x 0.5) = 7, trunc(7 x 1.5) = 10, where 15 x 0.75 would give 11.
        {"each scaling truncates", 0.5, 1.5, false, 0, 15, 1010, 0.010},
        {"now wraps at 2^32", 1, 1, false, 4294967290u, 10, 4, 0.010},
        {"fixed time step", 1, 1, true, 0, 40, 1040, 1.0 / 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZoRig rig;
        Trace trace = newTrace();
        auto top = probe("top", trace);
        zokr::ZoOptions options;
        options.fixedTimestep = c.fixedTimestep;
        rig.start(top, options);
        rig.frameAt(1000);
        // The first frame moves now to the time since start but has no step of its own.
        EXPECT_EQ(Zo::now, 1000u);
        EXPECT_DOUBLE_EQ(Zo::dt, c.fixedTimestep ? 1.0 / 60 : 0.0);
        // Scales are set after the first frame, so they affect only the step being measured.
        top->timeScale = c.topTimeScale;
        Zo::timeScale = c.timeScale;
        if (c.nowBefore)
            Zo::now = c.nowBefore;
        rig.frameAfter(c.elapsed);
        // In the wrap case 4294967290 + 10 is 2^32 + 4, which an unsigned 32-bit value holds as 4.
        // With a fixed time step now still moves by the real 40 ms, and only dt is replaced by
        // 1/60.
        EXPECT_EQ(Zo::now, c.expectedNow);
        EXPECT_DOUBLE_EQ(top->seenDt, c.expectedDt);
        EXPECT_DOUBLE_EQ(Zo::dt, c.expectedDt);
    }
}

TEST(ZoFrame, FramesWithoutElapsedTimeOrGoingBackwardsDoNothing)
{
    ZoRig rig;
    Trace trace = newTrace();
    auto top = probe("top", trace);
    rig.start(top);
    rig.frameAt(1000);
    rig.frameAt(2000);
    trace->clear();

    // Two frames within one millisecond: the second one updates and draws nothing, but a switch
    // asked for in between still happens.
    auto next = probe("next", trace);
    Zo::switchState(next);
    rig.frameAt(2000);
    EXPECT_EQ(*trace, (std::vector<std::string>{"next.create"}));
    EXPECT_EQ(Zo::now, 2000u);

    trace->clear();
    // A clock that steps back is logged, and neither the states nor now react to it.
    rig.frameAt(1990);
    EXPECT_TRUE(trace->empty());
    EXPECT_EQ(Zo::now, 2000u);
    EXPECT_TRUE(rig.logged("gyaaaaaaaaaaa!!!!!!!!! 2000 - 1990 - 2000 - 0"));
}

TEST(ZoFrame, WhileSuspendedStatesStandAndTheFrontGroupRunsOnRealTime)
{
    ZoRig rig;
    Trace trace = newTrace();
    auto top = probe("top", trace);
    rig.start(top);
    auto front = std::make_shared<FrontProbe>(trace);
    Zo::getFrontGroup()->add(front);
    rig.frameAt(1000);
    rig.frameAt(1016);
    // Suspended at 1016, so the frame at 1066 covers 50 ms of suspended time.
    Zo::suspend(true);

    rig.frameAt(1066);

    // The state is still updated, but with a step of 0 and the old time.
    EXPECT_EQ(top->seenNow, 1016u);
    EXPECT_DOUBLE_EQ(top->seenDt, 0);
    // The front group sees the real step of 50 ms and the real time. Those values last only for
    // its own pass: after the frame Zo::now is 1016 again and dt is 0.
    EXPECT_DOUBLE_EQ(front->seenDt, 0.05);
    EXPECT_EQ(front->seenNow, 1066u);
    EXPECT_EQ(Zo::now, 1016u);
    EXPECT_DOUBLE_EQ(Zo::dt, 0);

    Zo::suspend(false);
    rig.frameAt(1082);
    // Game time goes on where it stopped, 1016 + 16, and the 50 ms are booked as suspended.
    EXPECT_EQ(Zo::now, 1032u);
    EXPECT_EQ(Zo::suspendedAccum(), 50u);
}

TEST(ZoFrame, TraceLogReportsEachTextOnceAndAtMostThreeErrors)
{
    ZoRig rig;
    auto reports = std::make_shared<RecordingReports>();
    auto localData = std::make_shared<RecordingLocalData>();
    ZoHooks::report = reports;
    ZoHooks::localData = localData;

    // Four different errors, one more than is sent; the count below still reaches 4.
    for (int i = 1; i <= 4; ++i)
        Zo::traceLog(std::runtime_error("failure " + std::to_string(i)));
    Zo::traceLog("a plain text", "with its message");
    Zo::traceLog("a plain text", "with its message");
    const std::string hundred(100, 'x');
    // Both texts agree in their first 100 characters, which makes the second a repeat of the
    // first, so only the first is sent.
    Zo::traceLog(hundred + " first tail");
    Zo::traceLog(hundred + " second tail");

    // Three errors, one plain text and one long text. The limit on errors does not hold back the
    // plain texts that follow.
    ASSERT_EQ(reports->sent.size(), 5u);
    EXPECT_EQ(reports->sent[0], "std::runtime_error: failure 1");
    EXPECT_EQ(reports->sent[2], "std::runtime_error: failure 3");
    EXPECT_EQ(reports->sent[3], "a plain text\nwith its message");
    EXPECT_EQ(reports->sent[4], hundred + " first tail");
    EXPECT_EQ(Zo::errorReportCount(), 4u);
    // The fourth error is logged though not sent.
    EXPECT_TRUE(rig.logged("failure 4"));
    EXPECT_EQ(localData->saves, 0);

    // A text with this error number also has the blur filter switched off and saved, which none of
    // the earlier texts did.
    Zo::traceLog("draw failed: Error #3675 filter target");
    EXPECT_EQ(localData->saves, 1);
    EXPECT_TRUE(rig.logged("!!! Error #3675 occurred"));
}

TEST(ZoFrame, SetLocaleFollowsTheRuleFlags)
{
    struct Case {
        bool selectCountry;
        bool multiLanguage;
        const char* ruleLocale;
        const char* given;
        const char* expected;
    };
    // With country selection on, the given locale wins. Otherwise the rule's locale counts, but
    // only if several languages are allowed. Whatever ends up empty or not allowed falls back to
    // "ja".
    const Case cases[] = {
        {false, true, "en", "ko", "en"},
        {false, false, "en", "ko", "ja"},
        {true, false, "", "", "ja"},
        {true, true, "en", "fr", "fr"},
        {false, true, "", "ko", "ja"},
    };
    for (const Case& c : cases) {
        ZoRig rig;
        auto rules = std::make_shared<Rules>();
        rules->selectCountry = c.selectCountry;
        rules->multiLanguage = c.multiLanguage;
        rules->ruleLocale = c.ruleLocale;
        ZoHooks::rules = rules;
        Zo::setLocale(c.given);
        EXPECT_EQ(Zo::getLocale(), c.expected) << c.given << " " << c.selectCountry << c.multiLanguage;
        EXPECT_EQ(Zo::isLocaleTovanel(), std::string(c.expected) != "ja");
    }
    ZoRig rig;
    // This rig installs no rules of its own, and the requested locale gives way to "ja".
    Zo::setLocale("ko");
    EXPECT_EQ(Zo::getLocale(), "ja");
}

TEST(ZoFrame, StartRefusesBadZoomFrameRateAndMissingGpu)
{
    struct Case {
        double zoom;
        unsigned framerate;
        const char* message;
    };
    // Zero and a negative zoom are refused, and 61 is the first frame rate above the limit.
    const Case cases[] = {{0, 60, "Zoom level must be an integer greater than 0"},
        {-1, 60, "Zoom level must be an integer greater than 0"}, {1, 61, "Frame rates above 60 are not supported"}};
    for (const Case& c : cases) {
        ZoRig rig;
        zokr::ZoOptions options;
        options.zoom = c.zoom;
        options.framerate = c.framerate;
        try {
            rig.start(std::make_shared<zokr::ZoState>(), options);
            ADD_FAILURE() << "started with zoom " << c.zoom << " at " << c.framerate;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
        // A refused start must not leave the engine marked as running.
        EXPECT_FALSE(Zo::initialized);
    }

    ZoRig rig;
    plat::ManualClock clock;
    // A runtime without a GPU is a different kind of failure from a bad option, hence
    // runtime_error and not invalid_argument.
    plat::ScriptedAppRuntime noGpu(clock, nullptr);
    EXPECT_THROW(Zo::start(noGpu, {}), std::runtime_error);
    EXPECT_THROW(Zo::setZoom(0), std::invalid_argument);
    // A fraction is taken up to the next whole zoom, so 1.2 gives 2 where rounding to the nearest
    // would give 1.
    Zo::setZoom(1.2);
    EXPECT_EQ(Zo::zoom(), 2);
}

TEST(ZoFrame, PlatformComesFromTheRuntimeAndOsNames)
{
    struct Case {
        const char* runtime;
        const char* os;
        int32_t platform;
        double hover;
        double leave;
        double drag;
    };
    // The fourth case has the two names disagree, and there the operating system's name decides.
    // Both phone platforms use wider margins than the rest.
    const Case cases[] = {{"IOS 32,0,0", "iPhone OS 15", Zo::PLATFORM_IOS, 26, 100, 30},
        {"AND 32,0,0", "Linux 4.4", Zo::PLATFORM_ANDROID, 26, 100, 30},
        {"WIN 32,0,0", "Windows 10", Zo::PLATFORM_WINDOWS, 4, 40, 15},
        {"AND 32,0,0", "Windows 10", Zo::PLATFORM_WINDOWS, 4, 40, 15},
        {"LNX 1,0,0,0", "Linux", Zo::PLATFORM_OTHER, 4, 40, 15}};
    for (const Case& c : cases) {
        ZoRig rig;
        // The device strings are read during start, so they have to be set before it.
        rig.runtime.device().runtimeVersion = c.runtime;
        rig.runtime.device().osName = c.os;
        rig.start(std::make_shared<zokr::ZoState>());
        EXPECT_EQ(Zo::platform, c.platform) << c.runtime;
        EXPECT_EQ(Zo::getHoverMargin(), c.hover);
        EXPECT_EQ(Zo::getLeaveMargin(), c.leave);
        EXPECT_EQ(Zo::getDragMargin(), c.drag);
        // Only iOS does without handling a lost context; the last test in the file shows what
        // happens there instead.
        EXPECT_EQ(Zo::needsHandleLostContext(), c.platform != Zo::PLATFORM_IOS);
    }
    ZoRig rig;
    // Until appID is assigned, the getter returns a fixed text.
    EXPECT_EQ(Zo::getAppID(), "UNKOWN");
    Zo::appID = "pelm";
    EXPECT_EQ(Zo::getAppID(), "pelm");
}

TEST(ZoFrame, InitializeSizesTheBackBufferAndLogsTheLibrary)
{
    // A window of 852 x 480 shows the canvas at zoom 0.75.
    ZoRig rig({852, 480, 852, 480});
    zokr::ZoOptions options;
    options.width = plat::CanvasSize::width;
    options.height = 640;
    options.zoom = 0.75;
    int created = 0;
    options.create = [&] { ++created; };
    rig.start(std::make_shared<zokr::ZoState>(), options);
    EXPECT_EQ(Zo::width, 1136u);
    EXPECT_EQ(Zo::height, 640u);
    // The back buffer is the canvas times the zoom: 1136 x 0.75 = 852 and 640 x 0.75 = 480, while
    // width and height keep the canvas size.
    EXPECT_EQ(rig.gpu.backBufferWidth(), 852);
    EXPECT_EQ(rig.gpu.backBufferHeight(), 480);
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(rig.logged("Zoka 0.9.3 successfully loaded"));
    EXPECT_EQ(rig.runtime.frameRate(), 60u);

    // A capture at a zoom other than 1 comes back at the view's size.
    Zo::background = zokr::ZoColor(0, 0, 1, 0.5);
    plat::Bitmap shot = Zo::drawToBitmapData(false);
    EXPECT_EQ(shot.width(), plat::CanvasSize::width);
    EXPECT_EQ(shot.height(), 640);
    // The top byte of the pixel is its alpha. The background's 0.5 does not show through: the
    // capture is fully opaque.
    EXPECT_EQ(shot.getPixel32(10, 10) >> 24, 0xFFu);
}

namespace {

// Counts how often the engine asks for a new upload after the context was replaced.
struct CountingHandler : zokr::ZoLostContextHandler {
    int resets = 0;
    void resetOnLostContext() override { ++resets; }
};

} // namespace

// Each half has its own block, so the first rig is gone before the second one starts the same
// static engine on another platform.
TEST(ZoFrame, ReplacedContextReuploadsOrRestartsOnIos)
{
    {
        ZoRig rig;
        Trace trace = newTrace();
        auto first = probe("first", trace);
        rig.start(first);
        CountingHandler handler;
        Zo::registerLostContextHandler(&handler);
        // A value no frame has set, so a restart that resets the clock would be noticed.
        Zo::now = 5000;
        rig.gpu.simulateContextLoss();
        EXPECT_EQ(handler.resets, 1);
        EXPECT_TRUE(rig.logged("onStageCreate true"));
        EXPECT_EQ(Zo::state(), first);
        EXPECT_EQ(Zo::now, 5000u);
        // The engine was given the address of a local object, so it has to be taken out before
        // that object goes out of scope.
        Zo::unregisterLostContextHandler(&handler);
    }
    {
        ZoRig rig;
        Trace trace = newTrace();
        ZoHooks::screenSwitch = std::make_shared<TracingSwitch>(trace);
        ZoHooks::displayList = std::make_shared<TracingDisplayList>(trace);
        ZoHooks::skeletonClock = std::make_shared<TracingSkeleton>(trace);
        rig.runtime.device().runtimeVersion = "IOS 32,0,0";
        rig.runtime.device().osName = "iPhone OS 15";
        int made = 0;
        zokr::ZoOptions options;
        // The factory is called again on a restart, and the running number tells the new state
        // from the first: "init1" at start, "init2" afterwards.
        options.initialState = [&] { return probe("init" + std::to_string(++made), trace); };
        Zo::start(rig.runtime, options);
        // Set on purpose, to see that the restart lifts it.
        Zo::suspend(true);
        trace->clear();
        rig.gpu.simulateContextLoss();
        EXPECT_TRUE(rig.logged("onStageCreate false"));
        // Caches, skeleton clock and display list are emptied before the new state is created, so
        // it cannot pick up resources from the old context.
        EXPECT_EQ(
            *trace, (std::vector<std::string>{"clearCache", "skeleton.clear", "displayList.dispose", "init2.create"}));
        EXPECT_FALSE(Zo::isSuspended());
        ASSERT_EQ(Zo::states().size(), 1u);
        EXPECT_EQ(std::dynamic_pointer_cast<ProbeState>(Zo::state())->name, "init2");
    }
}

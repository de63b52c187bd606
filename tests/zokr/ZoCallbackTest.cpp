/*
 * Exercises the engine's callback queues, input locks and suspension on a clock that the test
 * moves by hand. Running starts a ZoRig on a plain state and completes one frame, after which each
 * test schedules work through the static Zo functions and steps frames to see when it runs. Zo's
 * state is shared by the whole process, so a test builds its own rig before calling into it.
 */
#include "support/ZoRig.h"

#include "zokr/Zo.h"
#include "zokr/ZoState.h"

#include <gtest/gtest.h>

#include <stdexcept>

using strelltest::ZoRig;
using zokr::Zo;

namespace {

// The scale is set in the constructor, so it already holds when the rig starts on this state.
struct Topped : zokr::ZoState {
    explicit Topped(double scale) { timeScale = scale; }
};

// The rig started on a plain state, its first frame at 1000 ms done.
struct Running {
    ZoRig rig;
    std::shared_ptr<zokr::ZoState> top;
    explicit Running(double topTimeScale = 1)
    {
        top = std::make_shared<Topped>(topTimeScale);
        rig.start(top);
        // The first frame has no step of its own, so doing it here lets the delays in the tests
        // count from 1000 ms.
        rig.frameAt(1000);
    }
    // Frames every `step` ms until `fired` is set or `limitMs` have passed; the ms it took.
    uint32_t runUntil(const bool& fired, uint32_t step = 16, uint32_t limitMs = 5000)
    {
        // fired is taken by reference because a callback sets it during a frame; a copy would keep
        // the loop going to the limit. The result is a whole number of steps, so 500 ms in 17 ms
        // frames comes out as 30 x 17 = 510.
        const uint32_t started = rig.clock.millisSinceStart();
        while (!fired && rig.clock.millisSinceStart() - started < limitMs)
            rig.frameAfter(step);
        return rig.clock.millisSinceStart() - started;
    }
};

} // namespace

TEST(ZoCallbacks, ScheduledCallbackRunsAtOnceForNoDelay)
{
    Running engine;
    int calls = 0;
    // With a zero or negative delay the callback runs inside the scheduling call and is never
    // queued, hence a count of 0 afterwards.
    Zo::scheduleCallback(0, [&] { ++calls; });
    Zo::scheduleCallback(-5, [&] { ++calls; });
    Zo::scheduleCallbackRealTime(0, [&] { ++calls; });
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(Zo::scheduledCount(), 0u);
}

TEST(ZoCallbacks, GameTimeFollowsTheTimeScaleAndRealTimeDoesNot)
{
    struct Case {
        const char* name;
        bool realTime;
        double topTimeScale;
        bool suspended;
        uint32_t expectedMs;
    };
    // 500 ms at 1.5 needs 333 ms of frames; in 17 ms frames that is the frame ending at 340 ms.
    const Case cases[] = {
        {"game time", false, 1, false, 510},
        {"game time under 1.5", false, 1.5, false, 340},
        {"real time ignores the scale", true, 1.5, false, 510},
        {"real time runs while suspended", true, 1, true, 510},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Under 1.5 a 17 ms frame adds trunc(25.5) = 25 ms of game time, and 20 such frames make
        // the 500 ms at 340 ms on the clock.
        Running engine(c.topTimeScale);
        bool fired = false;
        if (c.realTime)
            Zo::scheduleCallbackRealTime(500, [&] { fired = true; });
        else
            Zo::scheduleCallback(500, [&] { fired = true; });
        if (c.suspended)
            Zo::suspend(true);
        EXPECT_EQ(engine.runUntil(fired, 17), c.expectedMs);
    }

    // The counterpart to the suspended real-time case: a game-time callback does not fire in 2000
    // ms of suspended frames.
    Running engine;
    bool fired = false;
    Zo::scheduleCallback(500, [&] { fired = true; });
    Zo::suspend(true);
    engine.runUntil(fired, 17, 2000);
    EXPECT_FALSE(fired);
}

TEST(ZoCallbacks, DueCallbacksRunInScheduleOrderAndNewOnesWaitAPass)
{
    Running engine;
    std::vector<std::string> order;
    // "a" is due later than "b" but was scheduled first. Once both are due in the same frame, the
    // order of scheduling decides, across game time and real time alike.
    Zo::scheduleCallback(20, [&] { order.push_back("a"); });
    Zo::scheduleCallback(10, [&] {
        order.push_back("b");
        Zo::scheduleCallback(1, [&] { order.push_back("inner"); });
    });
    Zo::scheduleCallbackRealTime(5, [&] { order.push_back("c"); });
    Zo::scheduleCallback(100, [&] { order.push_back("late"); });
    engine.rig.frameAfter(30);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
    // "inner" was added while the pass was running, so it is looked at from this frame on, when
    // its 1 ms has gone by.
    engine.rig.frameAfter(1);
    EXPECT_EQ(order.back(), "inner");
    EXPECT_EQ(Zo::scheduledCount(), 1u);
}

TEST(ZoCallbacks, ThrowingCallbackIsReportedOnceAndLaterFramesGoOn)
{
    Running engine;
    int throws = 0;
    int after = 0;
    Zo::scheduleCallback(10, [&] {
        ++throws;
        throw std::runtime_error("callback failed");
    });
    Zo::scheduleCallback(10, [&] { ++after; });
    Zo::scheduleCallback(50, [&] { ++after; });
    // The throw comes at 16 ms, the other 10 ms callback follows at 32 ms and the 50 ms one at 64
    // ms, all within these 80 ms.
    for (int i = 0; i < 5; ++i)
        engine.rig.frameAfter(16);
    EXPECT_EQ(throws, 1);
    // The failure ends that frame's pass; the entries behind it run in the next one.
    EXPECT_EQ(after, 2);
    EXPECT_EQ(engine.rig.loggedCount("callback failed"), 1u);
}

TEST(ZoCallbacks, SequencedCallbacksStayWithinTheFrameBudget)
{
    Running engine;
    std::vector<uint32_t> frameOfJob;
    // Jobs read this variable when they run, not when they are queued, so it must stay the loop
    // counter of the frames below.
    uint32_t frame = 0;
    for (int i = 0; i < 100; ++i)
        Zo::sequenceCallback([&] {
            frameOfJob.push_back(frame);
            // Each job costs a millisecond of the frame.
            engine.rig.clock.advance(1);
        });
    // While jobs are queued the top state counts as not loaded; it turns loaded once the queue is
    // empty.
    EXPECT_TRUE(Zo::hasSequencedCallback());
    EXPECT_FALSE(engine.top->isLoaded());
    for (frame = 1; frame <= 10 && Zo::hasSequencedCallback(); ++frame)
        engine.rig.frameAfter(16);
    ASSERT_EQ(frameOfJob.size(), 100u);
    // 21 jobs fit in a frame: the pass stops once more than 20 ms have gone.
    EXPECT_EQ(std::count(frameOfJob.begin(), frameOfJob.end(), 1u), 21);
    // Four frames of 21 jobs make 84, which leaves 16 for the fifth.
    EXPECT_EQ(frameOfJob.back(), 5u);
    EXPECT_TRUE(engine.top->isLoaded());

    // A single slow job still runs, one per frame.
    int slow = 0;
    for (int i = 0; i < 2; ++i)
        Zo::sequenceCallback([&] {
            ++slow;
            engine.rig.clock.advance(50);
        });
    // The time is checked after a job, so the first one runs although its 50 ms exceed the budget,
    // and the second has to wait.
    engine.rig.frameAfter(16);
    EXPECT_EQ(slow, 1);
}

TEST(ZoCallbacks, InputLockHoldsForTwentySecondsThenIsDropped)
{
    Running engine;
    Zo::lockInput("ZoUtil");
    // Locks are held per key: releasing the state's lock leaves the one held by "ZoUtil" in force.
    Zo::lockInput(zokr::ZoLockKey::of(*engine.top));
    Zo::unlockInput(zokr::ZoLockKey::of(*engine.top));
    EXPECT_TRUE(Zo::isMouseDownDisabled());
    // Taken at 1000 ms, the lock is exactly 20000 ms old here and still holds; one millisecond
    // more drops it.
    engine.rig.frameAt(21000);
    EXPECT_TRUE(Zo::isMouseDownDisabled());
    EXPECT_FALSE(engine.rig.logged("inputLock time too long"));
    engine.rig.frameAt(21001);
    EXPECT_FALSE(Zo::isMouseDownDisabled());
    EXPECT_TRUE(engine.rig.logged("inputLock time too long ZoUtil"));

    Zo::setMouseDownDisabled(true);
    EXPECT_TRUE(Zo::isMouseDownDisabled());
    Zo::lockInput("a");
    // A switch takes effect at the end of a frame and clears both the disabled flag and the
    // remaining lock.
    Zo::switchState(std::make_shared<zokr::ZoState>());
    engine.rig.frameAfter(16);
    EXPECT_FALSE(Zo::isMouseDownDisabled());
}

TEST(ZoCallbacks, SuspensionsDoNotNestAndAccumulate)
{
    Running engine;
    engine.rig.clock.setTimer(2000);
    // The span counts from this first call. The second suspend neither restarts it nor needs a
    // release of its own: 2300 - 2000 = 300.
    Zo::suspend(true);
    engine.rig.clock.setTimer(2100);
    Zo::suspend(true);
    engine.rig.clock.setTimer(2300);
    EXPECT_TRUE(Zo::isSuspended());
    Zo::suspend(false);
    EXPECT_FALSE(Zo::isSuspended());
    EXPECT_EQ(Zo::suspendedAccum(), 300u);
    Zo::suspend(false);
    EXPECT_EQ(Zo::suspendedAccum(), 300u);
}

TEST(ZoCallbacks, FocusLossSlowsTheFramesAndSuspendsUntilRegained)
{
    Running engine;
    std::vector<int32_t> away;
    Zo::focusGainedCallback = [&](int32_t ms) { away.push_back(ms); };
    bool realTimeFired = false;
    Zo::scheduleCallbackRealTime(1000, [&] { realTimeFired = true; });
    engine.rig.frameAt(1016);
    const uint32_t nowBefore = Zo::now;

    Zo::handleEvent(plat::AppEvent::of(plat::AppEventType::FocusLost));
    EXPECT_FALSE(Zo::onFocus);
    EXPECT_EQ(engine.rig.runtime.frameRate(), 1u);
    EXPECT_TRUE(Zo::isSuspended());
    // Thirty seconds away without a single frame.
    engine.rig.clock.advance(30000);
    Zo::handleEvent(plat::AppEvent::of(plat::AppEventType::FocusGained));
    EXPECT_TRUE(Zo::onFocus);
    EXPECT_EQ(engine.rig.runtime.frameRate(), 60u);
    EXPECT_FALSE(Zo::isSuspended());
    EXPECT_EQ(away, (std::vector<int32_t>{30000}));
    // The 30 seconds away count neither for game time, which moves on by 16 ms, nor for the 1000
    // ms real-time callback, which is still waiting.
    engine.rig.frameAfter(16);
    EXPECT_EQ(Zo::now, nowBefore + 16);
    EXPECT_FALSE(realTimeFired);

    // A suspension from before the loss survives the regain; the callback still hears the time.
    Zo::suspend(true);
    Zo::handleEvent(plat::AppEvent::of(plat::AppEventType::FocusLost));
    engine.rig.clock.advance(500);
    Zo::handleEvent(plat::AppEvent::of(plat::AppEventType::FocusGained));
    EXPECT_TRUE(Zo::isSuspended());
    EXPECT_EQ(away.back(), 500);
}

/*
 * Drives entities along node paths and through timers, frame by frame, and checks speed, heading,
 * callbacks and node order. Time is set by hand: run moves the frame length and the global clock
 * together, while the arrival test sets them apart on purpose. pathOf builds paths whose callbacks
 * report their node index, and targets turns a run into the list of nodes headed for. The clock
 * fields are global, so a value stays in force until it is set again.
 */
#include "support/ZoRig.h"

#include "zokr/Zo.h"
#include "zokr/ZoEntity.h"

#include <gtest/gtest.h>

#include <cmath>

using strelltest::ZoRig;
using zokr::Zo;
using zokr::ZoEntity;
using zokr::ZoPath;

namespace {

// Frames of `dt` seconds, the game clock moving with them.
void run(ZoEntity& entity, int frames, double dt = 0.016)
{
    // The clock counts whole milliseconds, so dt is rounded for it: 0.016 s adds 16. Both are set
    // before update, which then sees the new frame.
    for (int i = 0; i < frames; ++i) {
        Zo::dt = dt;
        Zo::now += uint32_t(std::lround(dt * 1000));
        entity.update();
    }
}

// Each node is x, y and speed. The callbacks keep the `calls` pointer, so that vector must outlive
// the path.
std::shared_ptr<ZoPath> pathOf(std::vector<std::array<double, 3>> nodes, std::vector<std::string>* calls = nullptr)
{
    auto path = std::make_shared<ZoPath>();
    for (size_t i = 0; i < nodes.size(); ++i) {
        std::function<void()> callback;
        if (calls)
            callback = [calls, i] { calls->push_back(std::to_string(i)); };
        path->add(nodes[i][0], nodes[i][1], nodes[i][2], callback);
    }
    return path;
}

// Runs until the path ends or the frame limit is reached; the node indices headed for, in order.
std::vector<long> targets(ZoEntity& entity, int frameLimit)
{
    std::vector<long> seen{entity.pathNodeIndex()};
    for (int i = 0; i < frameLimit && entity.existsPathMotion(); ++i) {
        run(entity, 1);
        if (entity.pathNodeIndex() != seen.back())
            seen.push_back(entity.pathNodeIndex());
    }
    return seen;
}

} // namespace

TEST(ZoPath, NodeSpeedsSetTheApproachAndCallbacksRunOnLeaving)
{
    ZoRig rig;
    std::vector<std::string> calls;
    ZoEntity e;
    e.followPath(pathOf({{100, 0, 200}, {100, 100, 100}}, &calls));
    EXPECT_EQ(e.pathSpeed, 200);
    run(e, 1);
    EXPECT_EQ(e.velocity.x, 200);
    EXPECT_EQ(e.pathAngle, 90);
    // At 16 ms a frame the first leg takes 32 frames of 3.2 px and the second 63 of 1.6 px, well
    // inside the limit.
    const auto seen = targets(e, 200);
    EXPECT_EQ(seen, (std::vector<long>{0, 1}));
    EXPECT_EQ(calls, (std::vector<std::string>{"0", "1"}));
    EXPECT_FALSE(e.existsPathMotion());
    EXPECT_EQ(e.x, 100);
    EXPECT_EQ(e.y, 100);
    EXPECT_EQ(e.velocity.x, 0);
    EXPECT_EQ(e.velocity.y, 0);
}

TEST(ZoPath, ApproachToTheSecondNodeTakesItsSpeed)
{
    ZoRig rig;
    ZoEntity e;
    e.followPath(pathOf({{10, 0, 200}, {10, 500, 100}}));
    // Steps of 3.2 px cover the 10 px to the first node in the fourth frame, so by the fifth the
    // second node sets speed and heading.
    run(e, 5);
    EXPECT_EQ(e.pathNodeIndex(), 1);
    EXPECT_EQ(e.pathSpeed, 100);
    EXPECT_EQ(e.velocity.y, 100);
    EXPECT_EQ(e.pathAngle, 180);
}

TEST(ZoPath, LeadingJumpNodesAreTakenInsideFollowPath)
{
    ZoRig rig;
    std::vector<std::string> calls;
    ZoEntity e;
    e.width = 20;
    e.height = 10;
    // A speed of -1 marks a jump, which puts the entity's centre on the node: (60, 70) with a size
    // of 20 x 10 gives x = 60 - 10 and y = 70 - 5.
    e.followPath(pathOf({{50, 50, -1}, {60, 70, -1}, {200, 70, 300}}, &calls));
    EXPECT_EQ(calls, (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(e.x, 50);
    EXPECT_EQ(e.y, 65);
    EXPECT_EQ(e.pathNodeIndex(), 2);
    EXPECT_EQ(e.pathSpeed, 300);
}

TEST(ZoPath, ModesWalkTheNodesInTheirOrder)
{
    struct Case {
        const char* name;
        uint32_t mode;
        std::vector<long> expected;
    };
    const Case cases[] = {
        {"forward", ZoEntity::PATH_FORWARD, {0, 1, 2}},
        {"backward", ZoEntity::PATH_BACKWARD, {2, 1, 0}},
        {"loop forward", ZoEntity::PATH_LOOP_FORWARD, {0, 1, 2, 0, 1, 2, 0}},
        {"loop backward", ZoEntity::PATH_LOOP_BACKWARD, {2, 1, 0, 2, 1, 0, 2}},
        {"yoyo", ZoEntity::PATH_YOYO, {0, 1, 2, 1, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZoRig rig;
        ZoEntity e;
        // The nodes carry speed 0, so the 400 given here applies: 6.4 px a frame, about seven
        // frames for a 40 px side.
        e.followPath(pathOf({{0, 0, 0}, {40, 0, 0}, {40, 40, 0}}), 400, c.mode);
        std::vector<long> seen = targets(e, 120);
        // Loops run on to the frame limit, so only the beginning is compared. The min keeps resize
        // from padding a short list with zeros, which would read as node 0.
        seen.resize(std::min(seen.size(), c.expected.size()));
        EXPECT_EQ(seen, c.expected);
    }
}

TEST(ZoPath, HorizontalOnlyLeavesTheFallAlone)
{
    ZoRig rig;
    ZoEntity e;
    e.velocity.y = 50;
    // The node's y of 999 must not bend the course: the whole speed goes into x.
    e.followPath(pathOf({{300, 999, 100}}), 0, ZoEntity::PATH_HORIZONTAL_ONLY);
    run(e, 3);
    EXPECT_EQ(e.velocity.x, 100);
    EXPECT_EQ(e.velocity.y, 50);
    EXPECT_GT(e.y, 0);
}

TEST(ZoPath, ArrivalCheckFinishesALatePathAndIsNotInherited)
{
    ZoRig rig;
    std::vector<std::string> calls;
    ZoEntity e;
    Zo::now = 10000;
    // Two 150 px legs at 300 px/s: 1000 ms, so the deadline is 1100 ms on.
    e.followPath(pathOf({{150, 0, 300}, {300, 0, 0}}, &calls), 0, ZoEntity::PATH_FORWARD, false, true);
    EXPECT_EQ(e.calculatePathArrivalTime(), 1000);
    // Slow frames: the game clock moves far more than the steps do.
    Zo::dt = 0.001;
    // Exactly on the deadline the path still runs. One millisecond later it is ended: the
    // outstanding callbacks run in order and the entity is put on the last node, though steps of
    // 0.3 px have hardly moved it.
    Zo::now = 11100;
    e.update();
    EXPECT_TRUE(calls.empty());
    Zo::now = 11101;
    e.update();
    EXPECT_EQ(calls, (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(e.x, 300);
    EXPECT_FALSE(e.existsPathMotion());

    // A later path without a check runs on however slowly it goes.
    ZoEntity slow;
    Zo::now = 0;
    slow.followPath(pathOf({{150, 0, 300}}), 0, ZoEntity::PATH_FORWARD, false, true);
    slow.followPath(pathOf({{150, 0, 300}}));
    Zo::now = 100000;
    slow.update();
    EXPECT_TRUE(slow.existsPathMotion());
    EXPECT_LT(slow.x, 1);
}

TEST(ZoPath, ASecondPathReplacesTheFirstAtOnce)
{
    ZoRig rig;
    std::vector<std::string> first;
    std::vector<std::string> second;
    ZoEntity e;
    e.followPath(pathOf({{20, 0, 400}, {40, 0, 0}}, &first));
    // Two frames cover 12.8 of the 20 px, so no callback of the first path is due before it is
    // replaced.
    run(e, 2);
    e.followPath(pathOf({{-20, 0, 400}}, &second));
    targets(e, 100);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, (std::vector<std::string>{"0"}));
}

TEST(ZoPath, EmptyPathsAndSpeedlessEstimates)
{
    ZoRig rig;
    ZoEntity e;
    e.followPath(std::make_shared<ZoPath>());
    EXPECT_TRUE(rig.logged("WARNING: Paths need at least one node in them to be followed."));
    EXPECT_EQ(e.path, nullptr);
    // No speed anywhere: nothing moves and the estimate stays finite.
    e.followPath(pathOf({{100, 0, 0}, {200, 0, 0}}));
    EXPECT_FALSE(e.existsPathMotion());
    EXPECT_EQ(e.calculatePathArrivalTime(), 0);
    e.followPath(pathOf({{100, 0, 100}}));
    e.stopFollowingPath(true);
    EXPECT_EQ(e.path, nullptr);
    EXPECT_EQ(e.pathSpeed, 0);
}

TEST(ZoTimer, TimersFireByRepeatAndStopWhenUsedUp)
{
    ZoRig rig;
    ZoEntity e;
    int three = 0, endless = 0, paused = 0, zeroDelay = 0;
    // The last argument is the number of firings: 0 means without end, and left out it means one.
    auto t3 = e.addTimer(
        0.1, [&] { ++three; }, 3);
    e.addTimer(
        0.05, [&] { ++endless; }, 0);
    auto tp = e.addTimer(0.1, [&] { ++paused; });
    tp->pause();
    e.addTimer(
        0, [&] { ++zeroDelay; }, 0);
    run(e, 10, 0.05);
    EXPECT_EQ(three, 3);
    EXPECT_FALSE(t3->alive);
    EXPECT_EQ(endless, 10);
    EXPECT_EQ(paused, 0);
    // A timer without delay fires once per update rather than hanging the frame.
    EXPECT_EQ(zeroDelay, 10);
    tp->start();
    // Paused time does not count: the ten frames before would have filled five delays, yet these
    // two make exactly one.
    run(e, 2, 0.05);
    EXPECT_EQ(paused, 1);

    // A long frame fires a timer as often as its delay fits.
    ZoEntity burst;
    int fired = 0;
    burst.addTimer(
        0.1, [&] { ++fired; }, 5);
    run(burst, 1, 0.35);
    EXPECT_EQ(fired, 3);

    // Dead timers are dropped once five of them are counted in a pass.
    ZoEntity many;
    for (int i = 0; i < 6; ++i)
        many.addTimer(0.01, [] {});
    many.addTimer(10, [] {});
    // The six short timers die in this pass but stay listed. The next pass counts them as dead and
    // leaves only the 10 s timer.
    run(many, 1, 0.02);
    EXPECT_EQ(many.timers().size(), 7u);
    run(many, 1, 0.02);
    EXPECT_EQ(many.timers().size(), 1u);
}

TEST(ZoPath, ServesAsAPlainListOfPoints)
{
    ZoPath path;
    EXPECT_FALSE(path.shift());
    EXPECT_FALSE(path.pop());
    EXPECT_EQ(path.toString(), "");
    path.push(1, 2).push(3.5, -4);
    path.unshift(0, 0);
    EXPECT_EQ(path.toString(), "(0,0) -> (1,2) -> (3.5,-4)");
    EXPECT_DOUBLE_EQ(path.get(1)->x, 1);
    EXPECT_FALSE(path.get(3));
    EXPECT_DOUBLE_EQ(path.shift()->x, 0);
    EXPECT_DOUBLE_EQ(path.pop()->y, -4);
    EXPECT_EQ(path.toString(), "(1,2)");
}

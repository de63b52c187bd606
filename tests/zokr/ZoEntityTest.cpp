/*
 * Checks the basics that a ZoEntity brings: motion, world bounds, hit tests, the values it takes
 * from its parents, and disposal. Most tests skip the frame loop, set Zo::dt themselves and call
 * update directly, so results depend only on the numbers given. A ZoRig is still created first in
 * each test, since entities read the engine's shared state.
 */
#include "support/ZoRig.h"

#include "zokr/Zo.h"
#include "zokr/ZoEntity.h"
#include "zokr/ZoGroup.h"
#include "zokr/input/ZoInputDevices.h"

#include <gtest/gtest.h>

#include <cmath>

using strelltest::ZoRig;
using zokr::Zo;
using zokr::ZoEntity;
using zokr::ZoGroup;

namespace {

// dt is set again before each update, so every frame covers the same time whatever ran before.
void step(ZoEntity& entity, double dt, int frames = 1)
{
    for (int i = 0; i < frames; ++i) {
        Zo::dt = dt;
        entity.update();
    }
}

} // namespace

TEST(ZoEntity, MotionIntegratesVelocityAccelerationDragAndLimits)
{
    // An expectedX of NaN means that the position is not checked for that case.
    struct Case {
        const char* name;
        double velocity;
        double acceleration;
        double drag;
        double maxVelocity;
        double dt;
        int frames;
        double expectedX;
        double expectedVelocity;
    };
    // The largest double stands for no speed limit.
    const double big = std::numeric_limits<double>::max();
    const Case cases[] = {
        // A long frame changes speed fully but moves by at most 66 ms' worth.
        {"half-second gap", 100, 0, 0, big, 0.5, 1, 6.6, 100},
        // The mean of old and new velocity over the step.
        {"acceleration", 0, 100, 0, big, 0.05, 1, 0.125, 5},
        {"acceleration capped by maxVelocity", 0, 1000, 0, 200, 0.05, 10, std::nan(""), 200},
        {"drag brakes toward zero", 100, 0, 300, big, 0.1, 1, 5.61, 70},
        {"drag never reverses", 10, 0, 300, big, 0.1, 1, 0.33, 0},
        {"drag on a negative velocity", -100, 0, 300, big, 0.1, 1, -5.61, -70},
        {"no time, no motion", 100, 0, 0, big, 0, 1, 0, 100},
    };
    // For braking from 100 with drag 300 over 0.1 s, the speed falls to 70, the mean is 85, and 85
    // x 0.066 = 5.61. Starting from 10, the drag of 30 would overshoot, so speed ends at 0 and x
    // at 5 x 0.066 = 0.33.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZoRig rig;
        ZoEntity e;
        e.velocity.x = c.velocity;
        e.acceleration.x = c.acceleration;
        e.drag.x = c.drag;
        e.maxVelocity.x = c.maxVelocity;
        double peak = 0;
        for (int i = 0; i < c.frames; ++i) {
            step(e, c.dt);
            // Taken after every frame, so a speed that passed the limit and came back would still
            // be caught.
            peak = std::max(peak, std::fabs(e.velocity.x));
        }
        EXPECT_DOUBLE_EQ(e.velocity.x, c.expectedVelocity);
        EXPECT_LE(peak, c.maxVelocity);
        if (!std::isnan(c.expectedX)) {
            EXPECT_NEAR(e.x, c.expectedX, 1e-9);
        }
    }
}

TEST(ZoEntity, WorldBoundsStopTheEntityAtTheirEdges)
{
    ZoRig rig;
    ZoEntity e(5, 50);
    e.width = 10;
    e.height = 10;
    e.velocity = zokr::ZoVector(-200, 400);
    e.acceleration = zokr::ZoVector(-50, 50);
    // Height 10 in bounds that end at 60 lets y reach 50 at most. At either edge both velocity and
    // acceleration go to zero, or the entity would go on pressing against the edge.
    e.worldBounds = zokr::ZoRect(0, 0, 100, 60);
    step(e, 0.05);
    EXPECT_EQ(e.x, 0);
    EXPECT_EQ(e.velocity.x, 0);
    EXPECT_EQ(e.acceleration.x, 0);
    EXPECT_EQ(e.y, 50);
    EXPECT_EQ(e.velocity.y, 0);
    EXPECT_EQ(e.acceleration.y, 0);

    ZoEntity turning;
    // The a component is the turning speed: 90 degrees per second for 0.05 s is 4.5.
    turning.velocity.a = 90;
    step(turning, 0.05);
    EXPECT_DOUBLE_EQ(turning.angle, 4.5);
}

TEST(ZoEntity, RectanglesContainTheirEdgesAndOnlyOverlapInside)
{
    ZoRig rig;
    zokr::ZoRect rect(10, 10, 20, 20);
    EXPECT_TRUE(rect.contains(10, 30));
    EXPECT_TRUE(rect.contains(30, 30));
    EXPECT_FALSE(rect.contains(30.001, 30));
    // The third argument widens the rectangle on its sides: 31 lies within 30 + 1.
    EXPECT_TRUE(rect.contains(31, 31, 1));
    EXPECT_FALSE(rect.overlaps(zokr::ZoRect(30, 10, 10, 10)));
    EXPECT_TRUE(rect.overlaps(zokr::ZoRect(29.9, 10, 10, 10)));
    EXPECT_EQ(rect.toString(), "(10,10,20,20)");

    // An entity's tests use its global rectangle; hover takes the platform's margin.
    auto group = std::make_shared<ZoGroup>(100, 0);
    auto child = std::make_shared<ZoEntity>(10, 10);
    child->width = child->height = 20;
    group->add(child);
    // Global x runs from 110 to 130, so the child's own coordinates no longer hit it.
    EXPECT_TRUE(child->contains(110, 10));
    EXPECT_FALSE(child->contains(10, 10));
    auto pointer = std::make_shared<strelltest::FakePointer>();
    Zo::installInput(pointer, nullptr, nullptr);
    // Three past the right edge: inside the default hover margin, outside a margin of 0.
    pointer->x = 133;
    pointer->y = 20;
    EXPECT_TRUE(child->hover());
    EXPECT_FALSE(child->hover(0));
    pointer->isDown = true;
    EXPECT_TRUE(child->held());

    auto other = std::make_shared<ZoEntity>(125, 15);
    other->width = other->height = 10;
    EXPECT_TRUE(child->overlaps(*other));
    other->destroy();
    EXPECT_FALSE(child->overlaps(*other));
}

TEST(ZoEntity, SortIndexAndInheritedAlphaComeFromTheParents)
{
    ZoRig rig;
    auto outer = std::make_shared<ZoGroup>(0, 100.7);
    auto inner = std::make_shared<ZoGroup>(0, 20);
    auto leaf = std::make_shared<ZoEntity>(0, 5.9);
    outer->add(inner);
    inner->add(leaf);
    outer->setAlpha(0.5);
    inner->setAlpha(0.5);
    Zo::dt = 0.016;
    // The update hands alpha and offset down the tree, so it must run before the leaf's values are
    // read.
    outer->update();
    EXPECT_DOUBLE_EQ(leaf->parentEntityAlpha, 0.25);
    EXPECT_DOUBLE_EQ(leaf->parentOffset.y, 120.7);
    leaf->offset.y = 2;
    // trunc(5.9 + 120.7 - 2)
    EXPECT_EQ(leaf->sortIndex(), 124);

    auto marker = std::make_shared<ZoEntity>();
    // A child sorts one place in front of its parent, 124 + 1, while an explicit sort parent adds
    // the given offset, 124 - 10. Disposal drops that link.
    marker->setParent(leaf, true);
    EXPECT_EQ(marker->sortIndex(), 125);
    marker->setSortParent(leaf, -10);
    EXPECT_EQ(marker->sortIndex(), 114);
    marker->dispose();
    EXPECT_EQ(marker->sortIndex(), 0);

    leaf->resetParent();
    // Leaving the parent folds its offset into the position, 5.9 + 120.7, so the entity stays
    // where it was.
    EXPECT_DOUBLE_EQ(leaf->y, 126.6);
    EXPECT_EQ(leaf->parent(), nullptr);
}

TEST(ZoEntity, DisposeMarksWithoutForgettingAndTheTextFormSaysSo)
{
    ZoRig rig;
    auto e = std::make_shared<ZoEntity>(1, 2);
    e->velocity.x = 10;
    e->dispose();
    EXPECT_TRUE(e->disposed);
    EXPECT_FALSE(e->exists);
    // An update after disposal no longer moves the entity, although its velocity is still 10.
    step(*e, 0.1);
    EXPECT_EQ(e->x, 1);
    EXPECT_EQ(e->toString(), "ZoEntity(1,2,0,0) disposed:true");
}

/*
 * Checks that an engine frame drives two outside systems through their hooks: it renders the
 * display list once that is started, and it advances the skeleton clock by the frame's game time.
 * Both systems are static, so the fixture resets them on construction and destruction and installs
 * new hooks for each test.
 */
#include "tav/ports/DisplayListHook.h"
#include "tav/ports/SkeletonClockHook.h"

#include "platform/displaylist/DisplayQuad.h"
#include "platform/skeleton/PlaceholderArmature.h"
#include "platform/skeleton/SkeletonFactory.h"
#include "platform/skeleton/WorldClock.h"
#include "support/ZoRig.h"
#include "zokr/Zo.h"

#include <gtest/gtest.h>

namespace {

struct DisplayListHookTest : ::testing::Test {
    strelltest::ZoRig rig;
    std::shared_ptr<std::vector<std::string>> trace = std::make_shared<std::vector<std::string>>();

    // The rig member already exists when this body runs, so the hooks are put in after its setup.
    DisplayListHookTest()
    {
        plat::DisplayList::resetForTests();
        plat::WorldClock::resetForTests();
        zokr::ZoHooks::displayList = std::make_shared<tav::DisplayListHook>();
        zokr::ZoHooks::skeletonClock = std::make_shared<tav::SkeletonClockHook>();
    }
    ~DisplayListHookTest() override
    {
        plat::DisplayList::resetForTests();
        plat::WorldClock::resetForTests();
    }
};

} // namespace

TEST_F(DisplayListHookTest, TheFrameRendersTheRunningListOnTheEnginesContextAtItsZoom)
{
    zokr::ZoOptions options;
    options.width = 100;
    options.height = 50;
    options.zoom = 2;
    rig.start(std::make_shared<strelltest::ProbeState>("s", trace), options);
    // The first frames draw without a list.
    EXPECT_FALSE(zokr::ZoHooks::displayList->isRunning());
    rig.frameAfter(16);
    EXPECT_TRUE(rig.gpu.draws().empty());

    // Size and zoom repeat the options the engine was started with, since the list shares its
    // context.
    plat::DisplayList& list = tav::DisplayListHook::start(rig.gpu, 100, 50, 2);
    EXPECT_TRUE(plat::DisplayList::handlesLostContext());
    auto quad = std::make_shared<plat::DisplayQuad>(10, 10, 0xFFFFFFFF);
    // The middle of the 100 by 50 stage, so the quad is in view.
    quad->setPosition(50, 25);
    list.stage()->addChild(quad);
    rig.frameAfter(16);
    ASSERT_EQ(rig.gpu.draws().size(), 1u);
    // The quad is drawn without a render target, and none is left bound after the frame.
    EXPECT_FALSE(rig.gpu.draws()[0].target);
    EXPECT_FALSE(rig.gpu.renderTarget());

    zokr::ZoHooks::displayList->dispose();
    EXPECT_FALSE(zokr::ZoHooks::displayList->isRunning());
    // Disposing the hook also disposes what still hangs on the stage, so the quad must not be used
    // again.
    EXPECT_TRUE(quad->disposed());
    rig.frameAfter(16);
    EXPECT_TRUE(rig.gpu.draws().empty());
}

TEST_F(DisplayListHookTest, TheFrameMovesTheWorldClockByItsGameTime)
{
    plat::PlaceholderArmature::Spec spec;
    spec.labels = plat::PlaceholderArmature::effectLabels();
    plat::SkeletonFactory factory;
    factory.parse(plat::PlaceholderArmature::write(spec));
    auto armature = factory.buildArmature();
    armature->animation()->gotoAndPlay("loop");
    plat::WorldClock::clock().add(armature);

    rig.start(std::make_shared<strelltest::ProbeState>("s", trace));
    rig.frameAfter(16);
    // Taken after a first frame, so that the time spent on starting does not count in the
    // difference.
    const double before = armature->animation()->currentTime();
    rig.frameAfter(250);
    // Frame time is in milliseconds and animation time in seconds: 250 becomes 0.25.
    EXPECT_NEAR(armature->animation()->currentTime() - before, 0.25, 1e-9);

    zokr::ZoHooks::skeletonClock->clear();
    rig.frameAfter(250);
    // Another 250 ms would have made 0.5; a cleared clock no longer moves the armature.
    EXPECT_NEAR(armature->animation()->currentTime() - before, 0.25, 1e-9);
}

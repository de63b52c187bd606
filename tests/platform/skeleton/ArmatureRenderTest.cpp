/*
 * Draws armatures into a 64 x 64 offscreen target and checks single pixels of what comes out. The
 * skeletons travel the whole way: data is written to file bytes, parsed by a factory, built into
 * an armature and hung on the stage of a DisplayList. A frame is then cleared, rendered and read
 * back. The display list is shared between tests, so each test starts it and resets it at the end.
 */
#include "platform/displaylist/DisplayList.h"
#include "platform/skeleton/PlaceholderArmature.h"
#include "platform/skeleton/SkeletonFactory.h"
#include "platform/skeleton/SkeletonFile.h"
#include "support/OffscreenGpu.h"

#include <gtest/gtest.h>

using namespace plat;
using strelltest::near;
using strelltest::offscreenGpu;
using strelltest::pixelAt;

namespace {

constexpr int SIZE = 64;

// A body of 8 x 8 on a bone 20 to the right of the origin; "turn" swings the body bone a quarter
// clockwise in one second.
std::vector<uint8_t> swingingFile()
{
    SkeletonData data;
    // The pivot (4, 4) is the middle of the 8 x 8 region, so the picture is centred on its bone.
    data.regions.push_back({"body", 0, 0, 8, 8, 4, 4});
    SkeletonArmatureData a;
    a.name = "swinger";
    a.bones.push_back({"root", -1, {}});
    a.bones.push_back({"body", 0, {20, 0, 0, 1, 1}});
    SkeletonSlotData slot;
    slot.name = "body";
    slot.bone = 1;
    slot.displays = {{0, {}}};
    a.slots.push_back(slot);
    SkeletonAnimationData turn;
    turn.name = "turn";
    turn.duration = 1;
    SkeletonBoneTimeline line;
    // The timeline turns bone 0, the root. The body is its child, so its rest offset (20, 0) is
    // carried round to (0, 20), which is downwards on the screen.
    line.bone = 0;
    SkeletonBoneKey from, to;
    to.time = 1;
    to.offset.rotation = 3.14159265f / 2;
    line.keys = {from, to};
    turn.boneTimelines.push_back(line);
    a.animations.push_back(turn);
    data.armatures.push_back(a);
    return SkeletonFile::write(Bitmap(8, 8, 0xFFFF0000), data);
}

} // namespace

TEST(ArmatureRender, DrawsThePoseWhereTheBonesAre)
{
    GpuContext& gpu = offscreenGpu(SIZE, SIZE);
    DisplayList& list = DisplayList::start(gpu, SIZE, SIZE);
    SkeletonFactory factory;
    factory.parse(swingingFile());
    factory.prepareArmatures();
    auto armature = factory.buildArmature();
    armature->display()->setPosition(20, 20);
    list.stage()->addChild(armature->display());
    auto frame = [&] {
        gpu.clear(0, 0, 0, 1);
        list.render();
        return gpu.readBackBuffer();
    };
    // With the armature at (20, 20) the body's centre is at 20 + 20 = 40 across and 20 down, so it
    // covers about 36 to 44 by 16 to 24. The second pixel is where it will be after the turn.
    std::vector<uint8_t> pixels = frame();
    EXPECT_TRUE(near(pixelAt(pixels, SIZE, 40, 20), {255, 0, 0, 255}));
    EXPECT_TRUE(near(pixelAt(pixels, SIZE, 20, 40), {0, 0, 0, 255}));

    armature->animation()->gotoAndPlay("turn");
    armature->advanceTime(1);
    pixels = frame();
    EXPECT_TRUE(near(pixelAt(pixels, SIZE, 40, 20), {0, 0, 0, 255}));
    EXPECT_TRUE(near(pixelAt(pixels, SIZE, 20, 40), {255, 0, 0, 255}));

    // Mirrored, the arm reaches down on the other side; a tint darkens the picture.
    armature->display()->setPosition(40, 20);
    armature->display()->setScale(-1, 1);
    // The pose is still the quarter turn, so the body is at (40, 20 + 20). Red becomes 255 * 128 /
    // 255 = 128, while alpha stays full.
    armature->slots()[0].setTint(0x808080);
    pixels = frame();
    EXPECT_TRUE(near(pixelAt(pixels, SIZE, 40, 40), {128, 0, 0, 255}, 3));
    DisplayList::resetForTests();
}

TEST(ArmatureRender, PlaceholderArmaturesDrawTheirBody)
{
    GpuContext& gpu = offscreenGpu(SIZE, SIZE);
    DisplayList& list = DisplayList::start(gpu, SIZE, SIZE);
    PlaceholderArmature::Spec spec;
    spec.width = 20;
    spec.height = 30;
    spec.color = 0xFF00FF00;
    spec.anchor = PlaceholderArmature::Anchor::Feet;
    spec.labels = PlaceholderArmature::effectLabels();
    SkeletonFactory factory;
    factory.parse(PlaceholderArmature::write(spec));
    auto armature = factory.buildArmature();
    // The anchor puts the feet at (32, 50), so the 20 x 30 body reaches from 22 to 42 across and
    // from 20 to 50 down. Row 35 lies inside it and row 52 just below the feet.
    armature->display()->setPosition(32, 50);
    list.stage()->addChild(armature->display());
    gpu.clear(0, 0, 0, 1);
    list.render();
    const std::vector<uint8_t> pixels = gpu.readBackBuffer();
    EXPECT_TRUE(near(pixelAt(pixels, SIZE, 32, 35), {0, 255, 0, 255}));
    EXPECT_TRUE(near(pixelAt(pixels, SIZE, 32, 52), {0, 0, 0, 255}));
    DisplayList::resetForTests();
}

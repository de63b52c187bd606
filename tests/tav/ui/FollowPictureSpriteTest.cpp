/*
 * Drives one picture along its glide, frame by frame. The fixture places it at the canvas's right
 * edge and sets its target to (636, 56), so a glide travels only sideways. Both tests count the
 * callback, which tells an arrival from a skip.
 */
#include "platform/app/CanvasSize.h"
#include "tav/ui/FollowPictureSprite.h"

#include "support/ZoRig.h"
#include "zokr/ZoState.h"

#include <gtest/gtest.h>

using tav::FollowPictureSprite;

namespace {

struct FollowPictureSpriteTest : ::testing::Test {
    strelltest::ZoRig rig;
    std::shared_ptr<zokr::ZoState> state = std::make_shared<zokr::ZoState>();
    std::shared_ptr<FollowPictureSprite> picture;

    FollowPictureSpriteTest()
    {
        rig.start(state);
        picture = std::make_shared<FollowPictureSprite>(plat::CanvasSize::width, 56, plat::Bitmap(100, 40, 0xFFFFFFFF));
        state->add(picture);
        rig.frameAt(1000);
        rig.frameAt(1016);
        picture->setToPosition(636, 56);
    }
};

} // namespace

TEST_F(FollowPictureSpriteTest, AGlideEndsAtTheTargetWithTheCallback)
{
    int arrived = 0;
    picture->follow(3000, [&] { ++arrived; });
    // 500 px at 3000 px/s: about a sixth of a second.
    for (int i = 0; i < 8; ++i)
        rig.frameAfter(16);
    // Eight frames make 128 ms, about 384 of the 500 px, so the picture is still under way. Six
    // more make 224 ms, past the 167 ms needed.
    EXPECT_EQ(arrived, 0);
    EXPECT_LT(picture->x, plat::CanvasSize::width);
    EXPECT_GT(picture->x, 636);
    for (int i = 0; i < 6; ++i)
        rig.frameAfter(16);
    EXPECT_EQ(arrived, 1);
    EXPECT_DOUBLE_EQ(picture->x, 636);
    EXPECT_DOUBLE_EQ(picture->y, 56);
}

TEST_F(FollowPictureSpriteTest, SkippingJumpsToTheTargetWithoutTheCallbackAndALaterGlideArrivesAtOnce)
{
    int arrived = 0;
    picture->follow(3000, [&] { ++arrived; });
    rig.frameAfter(16);
    picture->skip();
    EXPECT_DOUBLE_EQ(picture->x, 636);
    EXPECT_DOUBLE_EQ(picture->y, 56);
    // 320 ms outlasts the whole glide, so a callback left pending by the skip would be counted
    // here.
    for (int i = 0; i < 20; ++i)
        rig.frameAfter(16);
    EXPECT_EQ(arrived, 0);
    EXPECT_DOUBLE_EQ(picture->x, 636);

    // The picture already stands on its target, so one frame is enough to arrive.
    picture->follow(3000, [&] { ++arrived; });
    rig.frameAfter(16);
    EXPECT_EQ(arrived, 1);
    EXPECT_DOUBLE_EQ(picture->x, 636);
}

/*
 * Drives display objects through the sprites that adopt them and checks that the two stay in step.
 * A group hands its container to its members, an adopted object is attached there, and running a
 * frame copies the sprite's place, scale, angle and alpha into it. So the fixture tests set a
 * property, run a frame on the rig and then read the object, while destroying, reviving and
 * disposing are read back with no frame in between. The last test needs mouse input and builds a
 * click rig instead of using the fixture.
 */
#include "tav/common/ZoDisplaySprite.h"
#include "tav/common/ZoDisplaySpriteGroup.h"

#include "platform/app/CanvasSize.h"
#include "platform/displaylist/DisplayList.h"
#include "platform/displaylist/DisplayQuad.h"
#include "support/ZoClickRig.h"
#include "support/ZoRig.h"
#include "zokr/Zo.h"
#include "zokr/camera/ZoCamera.h"
#include "zokr/ex/ZoMouseControl.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tav;

namespace {

struct ZoDisplaySpriteTest : ::testing::Test {
    strelltest::ZoRig rig;
    // Declared before state, whose initialiser reads it: members are initialised in declaration
    // order.
    std::shared_ptr<std::vector<std::string>> trace = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<strelltest::ProbeState> state = std::make_shared<strelltest::ProbeState>("s", trace);

    ZoDisplaySpriteTest()
    {
        // The display list is static and outlives a test, so it is cleared here and again in the
        // destructor.
        plat::DisplayList::resetForTests();
        rig.start(state);
        plat::DisplayList::start(rig.gpu, plat::CanvasSize::width, plat::CanvasSize::height);
    }
    ~ZoDisplaySpriteTest() override { plat::DisplayList::resetForTests(); }

    static std::shared_ptr<plat::DisplayQuad> object(float w = 40, float h = 30)
    {
        return std::make_shared<plat::DisplayQuad>(w, h, 0xFFFFFFFF);
    }
};

} // namespace

TEST_F(ZoDisplaySpriteTest, AnObjectAdoptedLaterJoinsTheGroupsContainerAndShowsFromTheNextUpdate)
{
    auto container = std::make_shared<plat::DisplayContainer>();
    auto group = std::make_shared<ZoDisplaySpriteGroup>(container);
    state->add(group);
    auto sprite = std::make_shared<ZoDisplaySprite>();
    group->add(sprite);
    // The sprite is a member but has no object yet, so joining the group puts nothing into the
    // container.
    EXPECT_EQ(container->numChildren(), 0);

    auto obj = object();
    sprite->setupByDisplayObject(obj);
    EXPECT_EQ(obj->parent(), container);
    EXPECT_FALSE(obj->visible());
    // The sprite had no size of its own and takes the object's 40 x 30; the one below, preset to
    // 10 x 12, keeps its width of 10.
    EXPECT_DOUBLE_EQ(sprite->width, 40);
    EXPECT_DOUBLE_EQ(sprite->height, 30);
    rig.frameAfter(16);
    EXPECT_TRUE(obj->visible());

    auto sized = std::make_shared<ZoDisplaySprite>();
    sized->width = 10;
    sized->height = 12;
    sized->setupByDisplayObject(object());
    EXPECT_DOUBLE_EQ(sized->width, 10);

    // Removal detaches but keeps the container for an object adopted afterwards.
    group->remove(sprite);
    EXPECT_EQ(obj->parent(), nullptr);
    EXPECT_EQ(sprite->displayParent, container);
}

TEST_F(ZoDisplaySpriteTest, UpdatesCopyPositionScaleRotationAndOwnAlpha)
{
    auto group = std::make_shared<ZoDisplaySpriteGroup>();
    state->add(group);
    auto sprite = std::make_shared<ZoDisplaySprite>();
    group->add(sprite);
    auto obj = object();
    sprite->setupByDisplayObject(obj);
    // A group built without a container leaves its members' objects on the stage, so the display
    // list must be running by now.
    EXPECT_EQ(obj->parent(), plat::DisplayList::current()->stage());
    sprite->x = 100;
    sprite->y = 50;
    sprite->offset.x = 10;
    sprite->offset.y = 5;
    sprite->scale = {-2, 0.5};
    sprite->angle = 90;
    sprite->setAlpha(0.5);
    // Set last, so that it would show if it were passed on: the object must end at the sprite's
    // own 0.5, not at 0.2 or the product 0.1.
    group->setAlpha(0.2);
    rig.frameAfter(16);
    // The offset is subtracted: 100 - 10 = 90 and 50 - 5 = 45.
    EXPECT_FLOAT_EQ(obj->x(), 90);
    EXPECT_FLOAT_EQ(obj->y(), 45);
    EXPECT_FLOAT_EQ(obj->scaleX(), -2);
    EXPECT_FLOAT_EQ(obj->scaleY(), 0.5f);
    // The sprite's angle is in degrees and the object's rotation in radians, so 90 becomes pi / 2.
    EXPECT_NEAR(obj->rotation(), M_PI / 2, 1e-6);
    EXPECT_FLOAT_EQ(obj->alpha(), 0.5f);

    // A camera shake moves display objects with the engine's pictures.
    // The states update before the camera in a frame, so a sprite takes the shake of the frame before.
    zokr::Zo::camera()->shake(1000, 8);
    rig.frameAfter(16);
    // Copied by value, because the next frame may move the camera again while the sprite must show
    // this frame's shake.
    const zokr::ZoPoint shake = zokr::Zo::camera()->effectOffset;
    EXPECT_TRUE(shake.x != 0 || shake.y != 0);
    rig.frameAfter(16);
    EXPECT_FLOAT_EQ(obj->x(), float(90 + shake.x));
    EXPECT_FLOAT_EQ(obj->y(), float(45 + shake.y));

    sprite->flicker(1000, 4);
    bool hidden = false, shown = false;
    // Eight frames of 16 ms span 128 ms, well inside the 1000 ms of flicker. Both states must turn
    // up, in whichever frames.
    for (int i = 0; i < 8; ++i) {
        rig.frameAfter(16);
        (obj->visible() ? shown : hidden) = true;
    }
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(shown);
}

TEST_F(ZoDisplaySpriteTest, DestroyReviveAndDisposeActAtOnce)
{
    auto sprite = std::make_shared<ZoDisplaySprite>();
    auto obj = object();
    sprite->display();
    sprite->setupByDisplayObject(obj);
    sprite->destroy();
    EXPECT_FALSE(obj->visible());
    sprite->revive();
    EXPECT_TRUE(obj->visible());
    sprite->setVisible(false);
    EXPECT_FALSE(obj->visible());
    // Shown while destroyed (a layer shown over its hidden members): it stays hidden until revived.
    sprite->destroy();
    // Being visible and being alive are two conditions, and the object shows when both hold: this
    // call restores the first, revive the second.
    sprite->setVisible(true);
    EXPECT_FALSE(obj->visible());
    sprite->revive();
    EXPECT_TRUE(obj->visible());
    // The test's own pointer keeps the object in existence, so its disposed state can still be
    // read after the sprite has let go of it.
    sprite->dispose();
    EXPECT_TRUE(obj->disposed());
    EXPECT_EQ(obj->parent(), nullptr);
    EXPECT_EQ(sprite->displayObject, nullptr);
}

TEST_F(ZoDisplaySpriteTest, ExecuteSortStacksByTheMembersSortIndex)
{
    auto container = std::make_shared<plat::DisplayContainer>();
    auto group = std::make_shared<ZoDisplaySpriteGroup>(container);
    std::vector<std::shared_ptr<ZoDisplaySprite>> sprites;
    for (double y : {300.0, 100.0, 200.0}) {
        auto sprite = std::make_shared<ZoDisplaySprite>();
        sprite->y = y;
        group->add(sprite);
        sprite->setupByDisplayObject(object());
        sprites.push_back(sprite);
    }
    // Added A, B, C: C is on top.
    EXPECT_EQ(container->childAt(2), sprites[2]->displayObject);
    auto elsewhere = std::make_shared<plat::DisplayContainer>();
    elsewhere->addChild(sprites[1]->displayObject);
    auto other = object();
    // Added at the bottom, so the container reads stranger, A, C before the sort.
    container->addChildAt(other, 0);
    group->executeSort();
    // B sits in another container and is skipped; C (200) under A (300); the stranger goes above them.
    EXPECT_EQ(container->childAt(0), sprites[2]->displayObject);
    EXPECT_EQ(container->childAt(1), sprites[0]->displayObject);
    EXPECT_EQ(container->childAt(2), other);
    // A destroyed member no longer counts. Were A (300) still sorted, it would lie under C (400)
    // and hold index 0.
    sprites[0]->destroy();
    sprites[2]->y = 400;
    group->executeSort();
    EXPECT_EQ(container->childAt(0), sprites[2]->displayObject);
}

TEST(ZoDisplaySprite, IsPressedAndDraggedLikeAnyClickableSprite)
{
    strelltest::ClickRig rig;
    auto sprite = std::make_shared<ZoDisplaySprite>();
    sprite->x = 100;
    sprite->y = 100;
    std::vector<std::string> events;
    // One callback reports both endings of a press; the flag on the sprite tells a plain release
    // from one that ended a drag.
    sprite->mouseReleasedCallback = [&](zokr::ZoExtendedSprite& self, double, double) {
        events.push_back(self.canceledAfterPressed ? "cancel" : "release");
    };
    // From (100, 100) a size of 40 x 30 reaches to (140, 130), so the press at (135, 125) lands
    // near the far corner.
    auto obj = std::make_shared<plat::DisplayQuad>(40, 30, 0xFFFFFFFF);
    sprite->setupByDisplayObject(obj);
    rig.screen->add(sprite);
    rig.frame();
    // The click area is the adopted object's size.
    rig.press(135, 125);
    rig.frames(2);
    EXPECT_TRUE(sprite->isClickTarget());
    rig.release(135, 125);
    rig.frame();
    EXPECT_EQ(events, std::vector<std::string>{"release"});

    // Dragged, its display object goes with it.
    sprite->enableMouseDrag();
    rig.press(110, 110);
    rig.frames(2);
    rig.moveTo(130, 110);
    rig.frame();
    ASSERT_TRUE(zokr::ZoMouseControl::dragging);
    rig.moveTo(310, 210);
    rig.frame();
    rig.frame();
    // The grip is measured where the drag began, (130, 110), not at the press: 30 and 10 inside
    // the sprite, so 310 - 30 = 280 and 210 - 10 = 200.
    EXPECT_DOUBLE_EQ(sprite->x, 280);
    EXPECT_DOUBLE_EQ(sprite->y, 200);
    EXPECT_FLOAT_EQ(obj->x(), 280);
    EXPECT_FLOAT_EQ(obj->y(), 200);
    rig.release(310, 210);
    rig.frame();
    EXPECT_EQ(events, (std::vector<std::string>{"release", "cancel"}));
    EXPECT_FALSE(sprite->mouseDragging);
}

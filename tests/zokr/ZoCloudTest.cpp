/*
 * Checks how a ZoCloud collects sprites, builds their corners into one vertex array and draws them
 * in a single call. Scene puts a cloud into a started state, and its member function adds 16 x 16
 * sprites cut from a plain atlas. The tests then change members, call Zo::draw or the cloud's
 * update, and read the vertex data or the recorded draw calls. The data is rebuilt when drawing,
 * so a changed member shows up only after the next draw.
 */
#include "support/ZoRig.h"

#include "zokr/ZoCloud.h"
#include "zokr/ZoSprite.h"

#include <gtest/gtest.h>

#include <cmath>

using strelltest::ZoRig;
using zokr::Zo;
using zokr::ZoCloud;
using zokr::ZoSprite;

namespace {

struct Scene {
    ZoRig rig;
    std::shared_ptr<zokr::ZoState> state = std::make_shared<zokr::ZoState>();
    std::shared_ptr<ZoCloud> cloud;
    plat::Bitmap atlas{64, 32, 0xFFFFFFFF};

    explicit Scene(uint32_t capacity = 100, uint32_t actions = ZoCloud::ALL)
    {
        rig.start(state);
        cloud = std::make_shared<ZoCloud>(actions, -1, 0, 0, capacity);
        state->add(cloud);
    }
    // With linked false the cloud still draws the sprite but leaves updating it to others.
    std::shared_ptr<ZoSprite> member(double x, double y, bool linked = true)
    {
        auto s = std::make_shared<ZoSprite>(x, y);
        s->load(atlas, 16, 16);
        cloud->add(s, linked);
        return s;
    }
    // The x of the top-left corner of quad k in the cloud's vertex data.
    double quadX(size_t k) const { return cloud->vertexData()[k * 4 * ZoCloud::ROW]; }
    // A quad has four corners of ROW floats each, so quad k starts at k * 4 * ROW, with y right
    // after x.
    double quadY(size_t k) const { return cloud->vertexData()[k * 4 * ZoCloud::ROW + 1]; }
};

} // namespace

TEST(ZoCloud, CapacityAndMissingMembersAreRefused)
{
    ZoRig rig;
    try {
        ZoCloud tooBig(ZoCloud::ALL, -1, 0, 0, 16001);
        ADD_FAILURE();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Maximum capacity of an ZoCloud is 16000 sprites");
    }
    Scene scene(3);
    try {
        scene.cloud->add(nullptr);
        ADD_FAILURE();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Cannot add a null object to a cloud.");
    }
    // Filling the last place does not set full; the flag comes with the first sprite that is
    // turned away, which then stays outside the cloud.
    for (int i = 0; i < 3; ++i)
        scene.member(i * 20, 0);
    EXPECT_FALSE(scene.cloud->full);
    auto extra = std::make_shared<ZoSprite>();
    scene.cloud->add(extra);
    EXPECT_TRUE(scene.cloud->full);
    EXPECT_EQ(scene.cloud->members().size(), 3u);
    EXPECT_FALSE(extra->drawInCloud);
}

TEST(ZoCloud, DrawsEveryVisibleMemberInOneCallPackedInOrder)
{
    Scene scene;
    auto a = scene.member(10, 20);
    auto b = scene.member(30, 40);
    auto c = scene.member(50.7, 60);
    // Members are drawn by the cloud, never by their group.
    scene.state->add(a);
    Zo::draw();
    ASSERT_EQ(scene.rig.gpu.draws().size(), 1u);
    // Three quads of two triangles each. The third member's x of 50.7 is built as the whole pixel
    // 50.
    EXPECT_EQ(scene.rig.gpu.draws()[0].triangles, 6);
    EXPECT_EQ(scene.rig.gpu.draws()[0].filter, plat::TextureFilter::Nearest);
    EXPECT_EQ(scene.quadX(2), 50);

    // A hidden member leaves no gap: c moves up from quad 2 to quad 1, and the call shrinks to 4
    // triangles.
    b->visible = false;
    Zo::draw();
    EXPECT_EQ(scene.rig.gpu.draws()[0].triangles, 4);
    EXPECT_EQ(scene.cloud->inactiveMembers, 1u);
    EXPECT_EQ(scene.quadX(1), 50);
    EXPECT_EQ(scene.quadY(1), 60);
    // Corner colours are the members' own multipliers.
    c->setColor(0.25, 0.5, 1, 0.5);
    Zo::draw();
    // In a corner's row the colour runs from index 4, red, to index 7, alpha; c is still quad 1.
    EXPECT_FLOAT_EQ(scene.cloud->vertexData()[1 * 4 * ZoCloud::ROW + 4], 0.25f);
    EXPECT_FLOAT_EQ(scene.cloud->vertexData()[1 * 4 * ZoCloud::ROW + 7], 0.5f);
}

TEST(ZoCloud, FrozenCloudsKeepTheirLastBuildAndOnlyLinkedMembersUpdate)
{
    Scene scene;
    auto linked = scene.member(0, 0, true);
    auto foreign = scene.member(40, 0, false);
    linked->velocity.x = 100;
    foreign->velocity.x = 100;
    // Setting dt by hand replaces a frame: 100 per second for 0.05 s moves the linked sprite to x
    // = 5.
    Zo::dt = 0.05;
    scene.cloud->update();
    EXPECT_GT(linked->x, 0);
    EXPECT_EQ(foreign->x, 40);

    Zo::draw();
    // Frozen, the cloud keeps drawing x = 5 and does not drop the disposed member; the first
    // update after unfreeze removes it.
    scene.cloud->freeze();
    linked->x = 500;
    linked->dispose();
    scene.cloud->update();
    EXPECT_EQ(scene.cloud->members().size(), 2u);
    Zo::draw();
    EXPECT_NEAR(scene.quadX(0), 5, 1e-9);
    EXPECT_EQ(scene.rig.gpu.draws()[0].triangles, 4);
    scene.cloud->unfreeze();
    scene.cloud->update();
    EXPECT_EQ(scene.cloud->members().size(), 1u);
}

TEST(ZoCloud, TransformWithoutMoveTurnsThePreviousCornersAgain)
{
    // With TRANSFORM alone, later builds do not write the positions again, so the turn applies to
    // the corners already in the array.
    Scene scene(10, ZoCloud::TRANSFORM);
    auto m = scene.member(100, 100);
    m->angle = 90;
    Zo::draw();
    // The first build writes everything; with the pivot on the origin the quad turns about its
    // first corner.
    const float* v = scene.cloud->vertexData().data();
    EXPECT_NEAR(v[0], 100, 1e-4);
    EXPECT_NEAR(v[1], 100, 1e-4);
    EXPECT_NEAR(v[ZoCloud::ROW], 100, 1e-4);
    // The second corner starts at (116, 100); turning it 90 degrees about (100, 100) gives (100,
    // 116), and turning that again gives (84, 100).
    EXPECT_NEAR(v[ZoCloud::ROW + 1], 116, 1e-4);
    Zo::draw();
    // The next build turns the turned corners once more.
    EXPECT_NEAR(v[ZoCloud::ROW], 84, 1e-4);
    EXPECT_NEAR(v[ZoCloud::ROW + 1], 100, 1e-4);
}

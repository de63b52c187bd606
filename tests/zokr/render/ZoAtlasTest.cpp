#include "support/ZoRig.h"

#include "zokr/ZoSprite.h"
#include "zokr/render/ZoAtlas.h"
#include "zokr/render/ZoCache.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using strelltest::ZoRig;
using zokr::Zo;
using zokr::ZoAtlas;
using zokr::ZoSprite;

namespace {

struct Scene {
    ZoRig rig;
    std::shared_ptr<zokr::ZoState> state = std::make_shared<zokr::ZoState>();

    Scene() { rig.start(state); }
    std::shared_ptr<ZoSprite> sprite(const plat::Bitmap& picture, double x = 10, double y = 10)
    {
        auto s = std::make_shared<ZoSprite>(x, y);
        s->load(picture);
        state->add(s);
        return s;
    }
    size_t drawFrame()
    {
        Zo::draw();
        return rig.gpu.draws().size();
    }
};

} // namespace

TEST(ZoAtlas, SmallPicturesOfEverySizeShareAPageAndBatchInAnyOrder)
{
    Scene scene;
    const plat::Bitmap pictures[] = {plat::Bitmap(16, 16, 0xFFFF0000), plat::Bitmap(30, 12, 0xFF00FF00),
        plat::Bitmap(256, 200, 0xFF0000FF), plat::Bitmap(1, 1, 0xFFFFFFFF)};
    for (int i = 0; i < 12; ++i)
        scene.sprite(pictures[i % 4], i * 5.0, i * 3.0);
    EXPECT_EQ(scene.drawFrame(), 1u);
    EXPECT_EQ(ZoAtlas::pageCount(), 1u);

    // A picture larger than a slot keeps a texture of its own, and the order stays.
    scene.sprite(plat::Bitmap(300, 20, 0xFF808080));
    scene.sprite(pictures[0]);
    EXPECT_EQ(scene.drawFrame(), 3u);
    EXPECT_EQ(ZoAtlas::pageCount(), 1u);
}

TEST(ZoAtlas, APictureLiesInsideItsSlotsBorderAndCoordinatesCountInThePage)
{
    Scene scene;
    auto first = scene.sprite(plat::Bitmap(20, 10, 0xFFFF0000));
    auto second = scene.sprite(plat::Bitmap(20, 10, 0xFF00FF00));
    const zokr::ZoTexture& a = *first->texture;
    const zokr::ZoTexture& b = *second->texture;
    ASSERT_TRUE(a.onPage());
    EXPECT_EQ(a.texture.id, b.texture.id);
    EXPECT_EQ(a.width, 32u);
    EXPECT_EQ(a.height, 16u);
    EXPECT_EQ(a.rawWidth, 20u);
    // One border texel each side of a 32-wide slot: the next slot starts 34 texels on.
    EXPECT_EQ(b.slotX - a.slotX, 34u);
    EXPECT_DOUBLE_EQ(a.u0, double(a.slotX + 1) / zokr::ZoAtlasPage::SIZE);
    EXPECT_DOUBLE_EQ(first->quad->uvWidth, 20.0 / zokr::ZoAtlasPage::SIZE);
    EXPECT_FLOAT_EQ(second->uvOffset[0], float(b.u0));
}

TEST(ZoAtlas, DisposedPicturesGiveTheirSlotsBack)
{
    Scene scene;
    // Far more pictures than one page holds, never more than a few at once.
    for (int i = 0; i < 2000; ++i) {
        auto s = scene.sprite(plat::Bitmap(64, 64, 0xFF000000u | uint32_t(i)));
        s->destroy();
        s->dispose();
    }
    EXPECT_EQ(ZoAtlas::pageCount(), 1u);

    // Pictures kept alive fill the page, then open another.
    std::vector<std::shared_ptr<ZoSprite>> kept;
    const size_t perPage = (1024 / 130) * (1024 / 130);
    for (size_t i = 0; i <= perPage; ++i)
        kept.push_back(scene.sprite(plat::Bitmap(128, 128, 0xFF102030)));
    EXPECT_EQ(ZoAtlas::pageCount(), 2u);
    EXPECT_NE(kept.front()->texture->texture.id, kept.back()->texture->texture.id);
}

TEST(ZoAtlas, OverwritingAPictureOnAPageLeavesTheOthersAsTheyWere)
{
    Scene scene;
    auto changed = scene.sprite(plat::Bitmap(16, 16, 0xFFFF0000));
    auto other = scene.sprite(plat::Bitmap(16, 16, 0xFF00FF00));
    const unsigned otherSlot = other->texture->slotX;
    const unsigned oldSlot = changed->texture->slotX;
    const auto oldTexture = changed->texture;
    // A picture that fits the slot replaces the old one in it.
    changed->overwrite(plat::Bitmap(16, 16, 0xFF0000FF));
    EXPECT_EQ(changed->texture, oldTexture);
    EXPECT_EQ(other->texture->slotX, otherSlot);
    // A larger one takes a slot of its size; the old slot goes back to the page, and the next
    // picture of its size takes it.
    changed->overwrite(plat::Bitmap(40, 40, 0xFF0000FF));
    ASSERT_TRUE(changed->texture->onPage());
    EXPECT_EQ(changed->texture->width, 64u);
    EXPECT_TRUE(oldTexture->disposed());
    EXPECT_EQ(scene.sprite(plat::Bitmap(9, 12, 0xFFFFFFFF))->texture->slotX, oldSlot);
    EXPECT_EQ(other->texture->slotX, otherSlot);
    EXPECT_EQ(scene.drawFrame(), 1u);
}

TEST(ZoAtlas, OffPicturesKeepTexturesOfTheirOwn)
{
    Scene scene;
    ZoAtlas::enabled = false;
    scene.sprite(plat::Bitmap(16, 16, 0xFFFF0000));
    scene.sprite(plat::Bitmap(16, 16, 0xFF00FF00));
    EXPECT_EQ(scene.drawFrame(), 2u);
    EXPECT_EQ(ZoAtlas::pageCount(), 0u);
}

/*
 * Builds small display trees and checks the structure they keep: child order, one parent per
 * object, refused insertions, disposal and measured size. Trees are held by shared pointers, while
 * the order checks compare raw addresses, so they test identity and not equal contents. The second
 * half runs single packed ARGB colours through chains of matrix adjustments. These tests create no
 * GPU context, so a failure points at the tree or the arithmetic rather than at drawing.
 */
#include "platform/displaylist/ColorMatrix.h"
#include "platform/displaylist/DisplayContainer.h"
#include "platform/displaylist/DisplayQuad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using namespace plat;

namespace {

std::shared_ptr<DisplayQuad> quad(float w = 10, float h = 10)
{
    return std::make_shared<DisplayQuad>(w, h, 0xFFFFFFFF);
}

std::vector<DisplayObject*> order(const DisplayContainer& c)
{
    std::vector<DisplayObject*> out;
    for (const auto& child : c.children())
        out.push_back(child.get());
    return out;
}

} // namespace

TEST(DisplayContainerTest, ChildOrderFollowsAddAndSetChildIndex)
{
    auto stage = std::make_shared<DisplayContainer>();
    auto a = quad(), b = quad(), c = quad();
    stage->addChild(a);
    stage->addChild(b);
    stage->addChild(c);
    EXPECT_EQ(order(*stage), (std::vector<DisplayObject*>{a.get(), b.get(), c.get()}));

    // The index is where the child ends up once it has left its old place: c moves from 2 to 0 and
    // the others shift up.
    stage->setChildIndex(c, 0);
    EXPECT_EQ(order(*stage), (std::vector<DisplayObject*>{c.get(), a.get(), b.get()}));
    stage->setChildIndex(c, 2);
    EXPECT_EQ(order(*stage), (std::vector<DisplayObject*>{a.get(), b.get(), c.get()}));
    // Adding a child again moves it on top.
    stage->addChild(a);
    EXPECT_EQ(order(*stage), (std::vector<DisplayObject*>{b.get(), c.get(), a.get()}));
    stage->addChildAt(a, 0);
    EXPECT_EQ(order(*stage), (std::vector<DisplayObject*>{a.get(), b.get(), c.get()}));
    EXPECT_EQ(stage->getChildIndex(*b), 1);

    // With three children the last index is 2, so 3 throws; a quad that was never added throws
    // even for index 0. The refused calls leave the count at 3.
    EXPECT_THROW(stage->setChildIndex(c, 3), std::out_of_range);
    EXPECT_THROW(stage->setChildIndex(quad(), 0), std::out_of_range);
    EXPECT_THROW(stage->addChildAt(quad(), 5), std::out_of_range);
    EXPECT_EQ(stage->numChildren(), 3);
}

TEST(DisplayContainerTest, ReparentingAndRemovalKeepOneParent)
{
    auto first = std::make_shared<DisplayContainer>();
    auto second = std::make_shared<DisplayContainer>();
    auto child = quad();
    first->addChild(child);
    // Adding to a second container takes the child out of the first; the caller need not remove
    // it.
    second->addChild(child);
    EXPECT_EQ(first->numChildren(), 0);
    EXPECT_EQ(child->parent(), second);
    child->removeFromParent();
    EXPECT_EQ(second->numChildren(), 0);
    EXPECT_EQ(child->parent(), nullptr);
    second->removeChild(child); // not a child: nothing happens
}

TEST(DisplayContainerTest, RefusesCyclesNullAndDisposedObjects)
{
    auto outer = std::make_shared<DisplayContainer>();
    auto inner = std::make_shared<DisplayContainer>();
    outer->addChild(inner);
    // outer already holds inner, so this would make a loop that a walk down the tree never leaves.
    EXPECT_THROW(inner->addChild(outer), std::invalid_argument);
    EXPECT_THROW(outer->addChild(outer), std::invalid_argument);
    EXPECT_THROW(outer->addChild(nullptr), std::invalid_argument);
    auto gone = quad();
    gone->dispose();
    EXPECT_THROW(outer->addChild(gone), std::invalid_argument);
    EXPECT_EQ(outer->numChildren(), 1);
}

TEST(DisplayContainerTest, DisposeDetachesAndCascades)
{
    auto stage = std::make_shared<DisplayContainer>();
    auto group = std::make_shared<DisplayContainer>();
    auto leaf = quad();
    stage->addChild(group);
    group->addChild(leaf);
    // Disposing the group reaches both ways: the stage drops it, and the leaf below is disposed
    // and loses its parent.
    group->dispose();
    EXPECT_TRUE(group->disposed());
    EXPECT_TRUE(leaf->disposed());
    EXPECT_EQ(stage->numChildren(), 0);
    EXPECT_EQ(leaf->parent(), nullptr);
}

TEST(DisplayContainerTest, SizeIsTheBoundsInTheParentSpace)
{
    auto group = std::make_shared<DisplayContainer>();
    auto a = quad(20, 10);
    auto b = quad(10, 10);
    b->setPosition(30, 20);
    group->addChild(a);
    group->addChild(b);
    // a covers 0..20 by 0..10 and b 30..40 by 20..30, so the union is 40 by 30; scaling by 2 and
    // 0.5 then gives 80 by 15.
    EXPECT_FLOAT_EQ(group->width(), 40);
    EXPECT_FLOAT_EQ(group->height(), 30);
    group->setScale(2, 0.5f);
    EXPECT_FLOAT_EQ(group->width(), 80);
    EXPECT_FLOAT_EQ(group->height(), 15);
    a->setRotation(3.14159265f / 2);
    group->setScale(1, 1);
    // a turned a quarter clockwise about its origin now spans x -10..0, y 0..20.
    EXPECT_NEAR(group->width(), 50, 1e-4);
    // b still reaches x 40 and y 30, hence a width of 40 + 10 and an unchanged height.
    EXPECT_NEAR(group->height(), 30, 1e-4);
    EXPECT_FLOAT_EQ(std::make_shared<DisplayContainer>()->width(), 0);
}

TEST(ColorMatrixTest, AdjustmentsMoveColoursAsNamed)
{
    struct Case {
        const char* name;
        ColorMatrix matrix;
        uint32_t in;
        uint32_t out;
    };
    // Brightness adds a share of 255: 0.2 is 51, or 0x33, so 0x10 becomes 0x43. Grey from pure red
    // is 0x36, 54 of 255, red's share of the luminance. Sums beyond the range clamp to 0 or 255,
    // and the alpha byte stays as it was.
    const Case cases[] = {
        {"identity", ColorMatrix(), 0x80123456, 0x80123456},
        {"brightness up", ColorMatrix().adjustBrightness(0.2f), 0xFF102030, 0xFF435363},
        {"brightness clamps", ColorMatrix().adjustBrightness(1), 0xFF102030, 0xFFFFFFFF},
        {"no saturation is grey", ColorMatrix().adjustSaturation(-1), 0xFFFF0000, 0xFF363636},
        {"saturation 0 keeps", ColorMatrix().adjustSaturation(0), 0xFF336699, 0xFF336699},
        {"half a hue turn keeps grey", ColorMatrix().adjustHue(1), 0xFF808080, 0xFF808080},
        {"full tint of white", ColorMatrix().tint(0xFF0000, 1), 0xFFFFFFFF, 0xFFFF0000},
        {"no tint", ColorMatrix().tint(0x00FF00, 0), 0xFF336699, 0xFF336699},
        {"alpha untouched", ColorMatrix().adjustSaturation(-1).adjustBrightness(-1), 0x40FF00FF, 0x40000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.matrix.apply(c.in), c.out) << c.name << std::hex << " got " << c.matrix.apply(c.in);
}

TEST(ColorMatrixTest, LaterAdjustmentsApplyToTheResult)
{
    // Grey first, then brightened: equal channels; brightened first, then grey: the same grey.
    // The order shows with a tint after brightening versus before.
    const uint32_t in = 0xFF000000;
    // Black brightens to white and then tints to blue. The other way round, adding full brightness
    // last lifts the channels to 255 whatever the tint left.
    EXPECT_EQ(ColorMatrix().adjustBrightness(1).tint(0x0000FF, 1).apply(in), 0xFF0000FFu);
    EXPECT_EQ(ColorMatrix().tint(0x0000FF, 1).adjustBrightness(1).apply(in), 0xFFFFFFFFu);
}

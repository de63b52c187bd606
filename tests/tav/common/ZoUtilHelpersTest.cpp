/*
 * Tests the shared helpers in two groups. Those for strings, lists, random order and values run as
 * plain tests on tables of input and expected output. Sorting display sprites and stamping
 * pictures need an engine and a display list, which the fixture starts for each test and clears
 * afterwards. The shuffle test swaps the global random source for fixed numbers and has to put it
 * back.
 */
#include "tav/common/ZoDisplaySprite.h"
#include "tav/common/ZoUtil.h"

#include "platform/app/CanvasSize.h"
#include "platform/displaylist/DisplayList.h"
#include "platform/displaylist/DisplayQuad.h"
#include "support/ZoRig.h"
#include "tav/data/compati/ItemParam.h"
#include "zokr/ZoSprite.h"
#include "zokr/util/ZoMath.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>

using namespace tav;

TEST(ZoUtilHelpers, EmptyStringsAreNoneAndTheEmptyText)
{
    EXPECT_TRUE(ZoUtil::isEmptyString(std::nullopt));
    EXPECT_TRUE(ZoUtil::isEmptyString(std::string()));
    // Nothing is trimmed before the check, so a single blank counts as text.
    EXPECT_FALSE(ZoUtil::isEmptyString(std::string(" ")));
}

TEST(ZoUtilHelpers, ToArrayCopiesEveryIndexedElement)
{
    const std::array<int, 3> source{4, 5, 6};
    EXPECT_EQ(ZoUtil::toArray(source), (std::vector<int>{4, 5, 6}));
    EXPECT_TRUE(ZoUtil::toArray(std::string()).empty());
}

TEST(ZoUtilHelpers, ShufflingPicksByRoundingOverTheRemainingCount)
{
    zokr::ZoMath::resetForTests();
    struct Case {
        std::vector<double> randoms;
        std::vector<int> expected;
    };
    // With n elements left the index is round(random x (n - 1)): the first and the last take only
    // half an interval each.
    const Case cases[] = {
        {{0.24, 0.0, 0.0}, {0, 1, 2}},
        {{0.26, 0.0, 0.0}, {1, 0, 2}},
        {{0.74, 0.0, 0.0}, {1, 0, 2}},
        {{0.76, 0.0, 0.0}, {2, 0, 1}},
        {{0.99, 0.99, 0.0}, {2, 1, 0}},
    };
    // With 0.76 and three left, round(1.52) = 2 takes the 2 first; the two zeros then take 0 and 1
    // in order, which gives {2, 0, 1}. With 0.26, round(0.52) = 1 takes the 1 first.
    for (const Case& c : cases) {
        std::deque<double> queue(c.randoms.begin(), c.randoms.end());
        // The source refers to this case's queue, so it must be replaced or reset before anything
        // draws a number after the case ends.
        zokr::ZoMath::setRandomSource([&] {
            const double r = queue.front();
            queue.pop_front();
            return r;
        });
        std::vector<int> arr{0, 1, 2};
        EXPECT_EQ(ZoUtil::shuffleArray(arr), c.expected) << c.randoms[0];
        // Shuffling empties the list it is given; a caller that still needs the old order has to
        // pass a copy.
        EXPECT_TRUE(arr.empty());
    }
    std::vector<std::string> one{"only"};
    // With one element the factor n - 1 is 0, so even 0.9 gives index 0.
    zokr::ZoMath::setRandomSource([] { return 0.9; });
    EXPECT_EQ(ZoUtil::shuffleArray(one), std::vector<std::string>{"only"});
    EXPECT_TRUE(one.empty());
    zokr::ZoMath::resetForTests();
}

TEST(ZoUtilHelpers, TrimStripsLeadingBlanksAndBarsOfEveryLine)
{
    struct Case {
        const char* in;
        const char* out;
    };
    // Lines with nothing but blanks vanish together with their break, so the run of breaks and
    // blanks between a and b shrinks to one break. Blanks at the end of a line stay, and so does a
    // bar that follows text, as in x|y.
    const Case cases[] = {
        {"  a\n\t| b", "a\nb"},
        {"a\n\n   \n  b", "a\nb"},
        {"a  \n b ", "a  \nb "},
        {"||x|y", "x|y"},
        {"\xE3\x80\x80\xE3\x80\x80line", "line"},
        {"", ""},
        {"   ", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZoUtil::trim(c.in), c.out) << c.in;
}

TEST(ZoUtilHelpers, CloneSharesNothingWithTheOriginal)
{
    auto item = std::make_shared<ItemParam>();
    item->kind = 1;
    item->id = 500;
    // A text, a nested list and a record, so the clone has to descend into the list and copy the
    // record itself, not the pointer to it.
    Value original = Value::list({Value::text("a"), Value::list({Value::number(3)}), Value::record(item)});
    Value copy = ZoUtil::clone(original);
    EXPECT_EQ(copy.asList()[0].asText(), "a");
    EXPECT_EQ(copy.asList()[1].asList()[0].asNumber(), 3);
    auto copied = copy.asList()[2].recordAs<ItemParam>();
    ASSERT_TRUE(copied);
    EXPECT_NE(copied.get(), item.get());
    EXPECT_EQ(copied->id, 500);

    // Writes into the copy at both nested places; the original must still read 3 and 500.
    copy.asList()[1].asList()[0] = Value::number(9);
    copied->id = 1;
    EXPECT_EQ(original.asList()[1].asList()[0].asNumber(), 3);
    EXPECT_EQ(item->id, 500);
}

namespace {

struct ZoUtilSceneTest : ::testing::Test {
    strelltest::ZoRig rig;
    std::shared_ptr<zokr::ZoState> state = std::make_shared<zokr::ZoState>();
    ZoUtilSceneTest()
    {
        plat::DisplayList::resetForTests();
        rig.start(state);
        plat::DisplayList::start(rig.gpu, plat::CanvasSize::width, plat::CanvasSize::height);
    }
    ~ZoUtilSceneTest() override { plat::DisplayList::resetForTests(); }

    // The object gets its parent before the sprite adopts it, so the caller chooses the container.
    // The sprite's y carries the sort index.
    std::shared_ptr<ZoDisplaySprite> displaySprite(int sortIndex, const std::shared_ptr<plat::DisplayContainer>& in)
    {
        auto sprite = std::make_shared<ZoDisplaySprite>();
        sprite->y = sortIndex;
        auto obj = std::make_shared<plat::DisplayQuad>(4.f, 4.f, 0xFFFFFFFF);
        in->addChild(obj);
        sprite->setupByDisplayObject(obj);
        return sprite;
    }
};

} // namespace

TEST_F(ZoUtilSceneTest, SortingDisplaySpritesOrdersOnlyTheirObjectsInTheContainerFromTheBottom)
{
    const auto& stage = plat::DisplayList::current()->stage();
    auto other = std::make_shared<plat::DisplayQuad>(4.f, 4.f, 0xFFFFFFFF);
    stage->addChild(other);
    auto group = std::make_shared<zokr::ZoGroup>();
    auto late = displaySprite(30, stage);
    auto early = displaySprite(10, stage);
    auto middle = displaySprite(20, stage);
    // These two have the lowest indexes, 5 and 1. If the sort counted them, they would come before
    // early (10), yet one lies in another container and the other is destroyed.
    auto elsewhere = displaySprite(5, std::make_shared<plat::DisplayContainer>());
    auto gone = displaySprite(1, stage);
    gone->destroy();
    group->add(late);
    // A plain sprite and, further down, a nested group stand between the display sprites; the sort
    // has to pass over both.
    group->add(std::make_shared<zokr::ZoSprite>());
    group->add(early);
    group->add(std::make_shared<zokr::ZoGroup>());
    group->add(middle);
    group->add(elsewhere);
    group->add(gone);

    ZoUtil::sortDisplaySprites(*group);

    EXPECT_EQ(stage->getChildIndex(*early->displayObject), 0);
    EXPECT_EQ(stage->getChildIndex(*middle->displayObject), 1);
    EXPECT_EQ(stage->getChildIndex(*late->displayObject), 2);
    // The stranger was added first and started at index 0; the three sorted objects now lie
    // beneath it.
    EXPECT_GT(stage->getChildIndex(*other), 2);
    EXPECT_GT(stage->getChildIndex(*gone->displayObject), 2);
}

TEST_F(ZoUtilSceneTest, StampingCopiesTheBrushIntoTheKeptPictureAtItsPlace)
{
    plat::Bitmap brush(2, 2, 0xFFFF0000);
    brush.setPixel32(1, 1, 0x00000000);

    // A sprite without a picture takes on the brush as its picture, transparent pixel included.
    zokr::ZoSprite empty;
    ZoUtil::stamp(empty, brush, 0, 0);
    ASSERT_TRUE(empty.getKeptBitmapData());
    EXPECT_EQ(*empty.getKeptBitmapData(), brush);

    struct Case {
        double x, y;
        int expectX, expectY;
    };
    // (0, 0) takes the brush's own position (3, 1).
    for (const Case c : {Case{0, 0, 3, 1}, Case{5, 4, 5, 4}}) {
        zokr::ZoSprite canvas;
        canvas.keepBitmapData(true);
        canvas.load(plat::Bitmap(8, 8, 0xFF0000FF));
        ZoUtil::stamp(canvas, brush, 3, 1, c.x, c.y);
        const plat::Bitmap* kept = canvas.getKeptBitmapData();
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->getPixel32(c.expectX, c.expectY), 0xFFFF0000u);
        // The transparent pixel of the brush lets the canvas show through.
        EXPECT_EQ(kept->getPixel32(c.expectX + 1, c.expectY + 1), 0xFF0000FFu);
        // (0, 7) lies outside both stamps, which cover 2 x 2 pixels from (3, 1) and from (5, 4),
        // so it keeps the canvas colour.
        EXPECT_EQ(kept->getPixel32(0, 7), 0xFF0000FFu);
    }
}

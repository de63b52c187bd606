/*
 * Draws item icons from fake pictures of known colours and checks the canvas, the moment it is
 * handed over, and the cells and lists built on it. An icon is created with a callback that
 * receives the finished canvas, either before create returns or once its picture has loaded.
 * Holding the fake assets and releasing them later separates these two cases and lets a cell
 * disappear in between. Reward cells add an amount, a multiplier and a badge, and a list lays them
 * out in a row.
 */
#include "support/UiRig.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ItemIconSprite.h"
#include "tav/ui/RewardIcon.h"
#include "tav/ui/RewardListGroup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using strelltest::UiRig;
using tav::ItemIconSprite;
using tav::ItemParam;

namespace {

// What the id means depends on the kind: for a robo, ticket or cube it selects the picture, while
// for money it is the amount itself.
ItemParam item(int32_t kind, int32_t id, int32_t num = 0, int8_t bgtype = 0)
{
    ItemParam param;
    param.kind = kind;
    param.id = id;
    param.num = num;
    param.bgtype = bgtype;
    return param;
}

constexpr uint32_t ROBO = 0xFF102030;
constexpr uint32_t RARITY = 0xFF405060;
constexpr uint32_t FRAME = 0xFFFFFF00;

struct ItemIconSpriteTest : ::testing::Test {
    void SetUp() override
    {
        // Nearly every picture has a colour of its own, so one pixel is enough to tell which was
        // drawn. They are set before the screen and the shared UI are started.
        rig.assets->colors = {{"builtin/money", 0xFFFF0000},         {"builtin/battery", 0xFF00FF00},
                              {"builtin/magicstone", 0xFF0000FF},    {"builtin/gachaticket", 0xFFFF00FF},
                              {"builtin/gachaticket_slv", 0xFF00FFFF}, {"ui/gachaticket_2", 0xFF808000},
                              {"battleitem/s_battleitem3", 0xFF800080}, {"boost/boost1", 0xFF008080},
                              {"cube/cube2", 0xFF804000},            {"robo/rob100", ROBO},
                              {"builtin/rare3", RARITY},             {"builtin/specialframe", FRAME}};
        rig.assets->sizes = {{"robo/rob100", {60, 40}}, {"builtin/rare3", {20, 10}}, {"builtin/specialframe", {10, 10}}};
        rig.startScreen();
        tav::CommonUIDesc::init();
        // Rarity 2 draws the picture rare3.
        rig.addRobo(100, 2);
    }
    // The canvas, and whether it came back before create returned.
    struct Drawn {
        std::shared_ptr<ItemIconSprite> canvas;
        int callbacks = 0;
        bool atOnce = false;
    };
    // Starts an icon and records how it comes back. The record is shared with the callback, since
    // a held picture can arrive long after this method has returned; a reference to a local would
    // be gone by then. The icon pointer is dropped on return, and a pending canvas still completes
    // without it.
    std::shared_ptr<Drawn> draw(const ItemParam& param, bool rewardCell = false)
    {
        auto drawn = std::make_shared<Drawn>();
        auto icon = ItemIconSprite::create(0, 0, param, [drawn](const std::shared_ptr<ItemIconSprite>& canvas) {
            drawn->canvas = canvas;
            ++drawn->callbacks;
        }, rewardCell);
        // Read straight after create, so a count of one here means that no load was waited for.
        drawn->atOnce = drawn->callbacks == 1;
        return drawn;
    }
    UiRig rig;
};

TEST_F(ItemIconSpriteTest, EachKindShowsItsPictureAtItsPlace)
{
    struct Case {
        const char* name;
        ItemParam param;
        int x;
        int y;
        uint32_t color;
    };
    const uint32_t PLAIN = ItemIconSprite::PLAIN_COLOR;
    const std::vector<Case> cases{
        {"robo", item(0, 100), 2, 2, ROBO},
        {"money", item(1, 5000), 23, 10, 0xFFFF0000},
        {"battle item", item(2, 3, 2), 16, 3, 0xFF800080},
        {"stamina", item(3, 10), 23, 10, 0xFF00FF00},
        {"material", item(4, 1, 3), 23, 10, PLAIN},
        {"free premium currency", item(5, 300), 23, 10, 0xFF0000FF},
        {"paid premium currency", item(6, 300), 23, 10, 0xFF0000FF},
        {"gold ticket", item(7, 0, 1), 23, 10, 0xFFFF00FF},
        {"silver ticket", item(7, 1, 1), 23, 10, 0xFF00FFFF},
        {"special ticket", item(7, 2, 1), 23, 10, 0xFF808000},
        {"rank points have the money picture", item(8, 50), 23, 10, 0xFFFF0000},
        {"boost ticket", item(9, 1, 1), 23, 10, 0xFF008080},
        {"challenge cube", item(10, 2), 23, 10, 0xFF804000},
        {"unknown kind", item(42, 1), 23, 10, PLAIN},
    };
    for (const auto& c : cases) {
        const auto drawn = draw(c.param);
        ASSERT_EQ(drawn->callbacks, 1) << c.name;
        EXPECT_EQ(drawn->canvas->width(), 88) << c.name;
        EXPECT_EQ(drawn->canvas->height(), 61) << c.name;
        EXPECT_EQ(drawn->canvas->bitmap().getPixel32(c.x, c.y), c.color) << c.name;
        // This corner lies clear of the pictures, so it shows the background for every kind.
        EXPECT_EQ(drawn->canvas->bitmap().getPixel32(86, 59), PLAIN) << "half-white background: " << c.name;
    }
}

TEST_F(ItemIconSpriteTest, ASpecialRoboIsPinkWithIconRarityMarkAndFrameInThatOrder)
{
    // The reward cell form is 93 x 67 where the normal canvas is 88 x 61.
    const auto drawn = draw(item(0, 100, 0, 1), true);
    const plat::Bitmap& canvas = drawn->canvas->bitmap();
    EXPECT_EQ(canvas.width(), 93);
    EXPECT_EQ(canvas.height(), 67);
    EXPECT_EQ(canvas.getPixel32(80, 60), ItemIconSprite::SPECIAL_COLOR);
    EXPECT_EQ(canvas.getPixel32(40, 20), ROBO);
    // The mark centred on the icon's bottom edge: (60 - 20) / 2 = 20, 40 - 10 = 30.
    EXPECT_EQ(canvas.getPixel32(25, 35), RARITY);
    // One column left of the mark, which starts at x 20, so an offset of a single pixel would
    // show.
    EXPECT_EQ(canvas.getPixel32(19, 35), ROBO);
    // The frame is drawn last, over the icon, from 2 px above the top.
    EXPECT_EQ(canvas.getPixel32(5, 5), FRAME);

    const auto material = draw(item(4, 1, 2, 1));
    EXPECT_EQ(material->canvas->bitmap().getPixel32(5, 5), ItemIconSprite::SPECIAL_COLOR)
        << "a kind without a picture is pink without the frame";
}

TEST_F(ItemIconSpriteTest, LoadedPicturesCallBackOnceTheyArriveAndBuiltInOnesAtOnce)
{
    // Loads now wait until release, while built-in pictures can still be read directly. This is
    // set before any icon is created.
    rig.assets->hold = true;
    struct Case {
        const char* name;
        ItemParam param;
        bool atOnce;
    };
    const std::vector<Case> cases{
        {"gold ticket", item(7, 0, 1), true},
        {"silver ticket", item(7, 1, 1), true},
        {"special ticket", item(7, 2, 1), false},
        {"money", item(1, 10), true},
        {"robo", item(0, 100), false},
        {"boost", item(9, 1, 1), false},
        {"a robo without a definition shows the background at once", item(0, 999), true},
    };
    std::vector<std::shared_ptr<Drawn>> waiting;
    for (const auto& c : cases) {
        auto drawn = draw(c.param);
        EXPECT_EQ(drawn->atOnce, c.atOnce) << c.name;
        waiting.push_back(drawn);
    }
    rig.assets->release();
    // The icons that came back at once must not be called again by the release.
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(waiting[i]->callbacks, 1) << "exactly once: " << cases[i].name;
    EXPECT_TRUE(rig.logged("no robo 999"));
    // The last entry is the robo without a definition; a case added after it would shift what this
    // line looks at.
    EXPECT_EQ(waiting.back()->canvas->bitmap().getPixel32(2, 2), ItemIconSprite::PLAIN_COLOR);
}

TEST_F(ItemIconSpriteTest, ARewardCellPrintsTheAmountItsKindHas)
{
    struct Case {
        const char* name;
        ItemParam param;
        std::string amount;
    };
    // Money and premium currency carry their amount in the id. The others shown with an amount
    // print their count after an x, and a count of 0 prints nothing. A robo or a cube with a count
    // of 1 stays without text.
    const std::vector<Case> cases{
        {"money from the id, with commas", item(1, 1000000), "1,000,000"},
        {"premium currency from the id", item(6, 1234), "1,234"},
        {"rank points count, not the amount in the id", item(8, 500, 3), "x3"},
        {"stamina with a count", item(3, 10, 2), "x2"},
        {"stamina without a count", item(3, 10, 0), ""},
        {"material", item(4, 1, 5), "x5"},
        {"robo", item(0, 100, 1), ""},
        {"cube", item(10, 2, 1), ""},
    };
    for (const auto& c : cases) {
        tav::RewardIcon cell(c.param);
        EXPECT_EQ(cell.amountText(), c.amount) << c.name;
        EXPECT_DOUBLE_EQ(cell.width, 93) << "the canvas sizes the cell: " << c.name;
    }
}

TEST_F(ItemIconSpriteTest, TheBoostedDropMultiplierAndBadgeShowOnRoboCellsOnly)
{
    rig.assets->colors["locale/txt_droprate"] = 0xFF123456;
    rig.assets->sizes["locale/txt_droprate"] = {12, 12};
    struct Case {
        bool boost;
        int rate;
        std::string multiplier;
    };
    tav::RewardIcon robo(item(0, 100));
    robo.keepBitmapData(true);
    // The multiplier is 1 + rate / 100 with a half going up: 50 gives 1.5 and shows x2, 150 gives
    // 2.5 and shows x3. The last case reuses the same cell with the boost off, so it also proves
    // that the text and badge are taken away again.
    for (const auto& c : std::vector<Case>{{true, 0, "x1"}, {true, 50, "x2"}, {true, 100, "x2"}, {true, 150, "x3"},
                                           {false, 150, ""}}) {
        robo.refresh(c.boost, c.rate);
        EXPECT_EQ(robo.multiplierText(), c.multiplier) << c.rate;
        const plat::Bitmap* face = robo.getKeptBitmapData();
        ASSERT_NE(face, nullptr);
        // The badge is 12 x 12 at the origin and covers the icon at (2, 2); without it the robo
        // shows there again.
        EXPECT_EQ(face->getPixel32(2, 2), c.boost ? 0xFF123456u : ROBO) << "the badge over the origin: " << c.rate;
    }
    tav::RewardIcon money(item(1, 100));
    money.refresh(true, 100);
    EXPECT_EQ(money.multiplierText(), "");
    // The amount comes from the id and is not touched by the boost.
    EXPECT_EQ(money.amountText(), "100");
}

TEST_F(ItemIconSpriteTest, ACanvasCompletingAfterItsCellIsGoneIsDropped)
{
    // All three cells must still be waiting for their pictures when they are disposed or freed.
    rig.assets->hold = true;
    auto cell = std::make_shared<tav::RewardIcon>(item(0, 100));
    EXPECT_DOUBLE_EQ(cell->width, 88) << "88 x 61 until its canvas arrives";
    auto gone = std::make_shared<tav::RewardIcon>(item(9, 1, 1));
    gone->dispose();
    auto freed = std::make_shared<tav::RewardIcon>(item(10, 2));
    // Nothing is left of this cell to ask afterwards. Its part of the test is that the release
    // below runs through without reaching into it.
    freed.reset();
    rig.assets->release();
    EXPECT_DOUBLE_EQ(cell->width, 93);
    EXPECT_EQ(cell->drawCount(), 1);
    // The disposed cell is still held by the test, so it is the disposal that keeps the late
    // canvas from being drawn.
    EXPECT_EQ(gone->drawCount(), 0);
}

TEST_F(ItemIconSpriteTest, ARewardListPlacesOneIconPerRewardAndForwardsTheBoost)
{
    rig.assets->hold = true;
    auto list = std::make_shared<tav::RewardListGroup>(500, 70);
    rig.screen->add(list);
    EXPECT_FALSE(list->isLoaded()) << "the badge is loaded first";
    rig.assets->release();
    EXPECT_TRUE(list->isLoaded());
    // Let go before the setup, so the icons get their pictures as they are built.
    rig.assets->hold = false;

    std::vector<std::shared_ptr<tav::ProbableItemDef>> rewards;
    for (const ItemParam& param : {item(0, 100), item(1, 500), item(2, 3, 1)}) {
        auto reward = std::make_shared<tav::ProbableItemDef>();
        // Each reward gets its own copy, as the items of the loop's list end with the loop.
        reward->item = std::make_shared<ItemParam>(param);
        rewards.push_back(reward);
    }
    list->setup(rewards);
    ASSERT_EQ(list->entities().size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(list->entities()[i]->x, 98.0 * double(i));
    list->refresh(true, 150);
    // The robo comes first in the list, and its x3 shows that the list passed on both the boost
    // and the rate.
    EXPECT_EQ(std::static_pointer_cast<tav::RewardIcon>(list->entities()[0])->multiplierText(), "x3");
    list->setup(std::vector<std::shared_ptr<tav::ProbableItemDef>>{rewards[1]});
    EXPECT_EQ(list->entities().size(), 1u) << "a new setup replaces the icons";
}

} // namespace

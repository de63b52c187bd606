// A hand card of the sample game's robos: its cost under combines, the cost limit and the leader's
// and supporter's rates, the colour the cost is drawn in, the combine check, and the timelines of
// its slides, drop and burn.
#include "platform/app/CanvasSize.h"
#include "support/BattleScreenRig.h"

#include "tav/battle/RoboCardSprite.h"
#include "tav/data/compati/RoboData.h"

#include "zokr/Zo.h"
#include "zokr/ZoGroup.h"

#include <gtest/gtest.h>

#include <algorithm>

using strelltest::BattleScreenRig;
using strelltest::HudManager;
using tav::RoboCardSprite;

namespace {

// Drives hand cards through cost, combining, locking and their slides on a screen stepped frame by
// frame. card() sets a card up and runs frames until its picture has arrived; enter() then puts it
// in the manager's card group, and runFor() lets time pass for the timelines. Upgrade value 1
// gives the maximum energy, from which the cost limit follows, and value 4 the combine limit. The
// tests set these after building the table and before making a card.
struct CardTable {
    BattleScreenRig rig;
    std::unique_ptr<HudManager> manager;

    // The manager is made after the rig and, being the later member, is destroyed before it.
    CardTable() { manager = std::make_unique<HudManager>(); }

    // uniqueKey tells one owned robo from another, and -1 makes the card a supporter's.
    std::shared_ptr<tav::RoboData> robo(int32_t roboId, int32_t uniqueKey)
    {
        auto data = std::make_shared<tav::RoboData>();
        data->roboId = roboId;
        data->uniqueKey = uniqueKey;
        data->level = 10;
        return data;
    }
    // A card set up for the robo and let through its picture load.
    std::shared_ptr<RoboCardSprite> card(int32_t roboId, int32_t combines = 0, bool leader = false,
                                         int32_t uniqueKey = 1)
    {
        auto card = std::make_shared<RoboCardSprite>();
        card->setup(*manager, robo(roboId, uniqueKey), leader, combines, -1, false);
        // Stops after 100 frames, so a picture that never arrives fails the check below instead of
        // hanging the test.
        for (int i = 0; i < 100 && card->faceUploads() == 0; ++i)
            rig.frame();
        EXPECT_GT(card->faceUploads(), 0) << "the card picture of robo " << roboId << " arrived";
        return card;
    }
    // Compares addresses, so another card of the same robo doesn't count.
    bool inHand(const RoboCardSprite& card) const
    {
        const auto& members = manager->cards->members();
        return std::any_of(members.begin(), members.end(), [&](const auto& m) { return m.get() == &card; });
    }
};

} // namespace

TEST(RoboCardSprite, CostFollowsCombinesTheCostLimitAndTheRates)
{
    struct Case {
        const char* name;
        int32_t roboId;
        int32_t combines;
        double maxEnergy;
        bool leader;
        int32_t cost;
        bool limited;
    };
    // Robo 10 costs 3, 70 costs 7, 60 costs 8; the card cost limit is half the maximum energy, the
    // leader's rate is 50 %.
    const Case cases[] = {
        {"plain", 10, 0, 30, false, 3, false},
        {"one combine, 7.7 truncated", 70, 1, 30, false, 7, false},
        {"two combines", 60, 2, 30, false, 9, false},
        {"capped at the limit", 60, 0, 10, false, 5, true},
        {"capped, then combined", 60, 1, 10, false, 5, true},
        {"leader at half", 10, 0, 30, true, 1, false},
        {"no limit caps nothing", 60, 0, 1, false, 8, false},
    };
    // Fractions are dropped: 7 x 1.1 = 7.7 gives 7, and the leader's 3 x 0.5 = 1.5 gives 1. A
    // maximum energy of 10 sets the limit to 5 and holds the 8 of robo 60 down to it. A maximum of
    // 1 halves to a limit of 0, which means no limit, so the 8 stands.
    for (const Case& c : cases) {
        CardTable table;
        BattleScreenRig::setUpgradeValue(1, c.maxEnergy);
        auto card = table.card(c.roboId, c.combines, c.leader);
        EXPECT_EQ(card->getCost(), c.cost) << c.name;
        EXPECT_EQ(card->costLimited, c.limited) << c.name;
        EXPECT_EQ(card->costRate, c.leader ? 50 : 100) << c.name;
    }
}

TEST(RoboCardSprite, TheCostColourTellsRateLimitAndShortEnergy)
{
    struct Case {
        const char* name;
        int32_t roboId;
        bool leader;
        int32_t energy;
        uint32_t color;
        bool barShown;
    };
    const Case cases[] = {
        {"enough", 10, false, 3, RoboCardSprite::COST_COLOR, false},
        {"short", 10, false, 2, RoboCardSprite::COST_SHORT_COLOR, true},
        {"cost-limited, enough", 60, false, 5, RoboCardSprite::COST_LIMITED_COLOR, false},
        {"cost-limited, short", 60, false, 4, RoboCardSprite::COST_LIMITED_SHORT_COLOR, true},
        {"leader beats the limit", 60, true, 2, RoboCardSprite::COST_RATE_COLOR, false},
        {"leader, short", 60, true, 1, RoboCardSprite::COST_RATE_SHORT_COLOR, true},
    };
    for (const Case& c : cases) {
        CardTable table;
        // The limit becomes 5, so robo 60 costs 5 instead of 8. As leader it costs 2, because the
        // limit applies before the rate: 5 x 0.5 = 2.5, cut to 2. That is why energy 2 is enough
        // there and 1 is short.
        BattleScreenRig::setUpgradeValue(1, 10);
        // The card is made and entered with no energy, so the energy set later is a change it has
        // to notice in the next frame.
        table.manager->battle.energy = 0;
        auto card = table.card(c.roboId, 0, c.leader);
        card->enter(0);
        table.manager->battle.energy = c.energy;
        table.rig.frame();
        EXPECT_EQ(card->isEnoughEnergy(), !c.barShown) << c.name;
        // The leader's rate picks the colour ahead of the limit, and each of the two has its own
        // colour for short energy.
        EXPECT_EQ(card->shownCostColor(), c.color) << c.name;
        EXPECT_EQ(card->waitBar()->visible, c.barShown) << c.name;
        if (c.barShown) {
            // The bar shows how much of the cost is covered, as 2/3 for energy 2 against cost 3.
            // Without the cast to double the division could drop to 0.
            EXPECT_DOUBLE_EQ(card->waitBar()->scale.x, double(c.energy) / card->getCost()) << c.name;
        }
    }
}

TEST(RoboCardSprite, TheFaceIsDrawnAgainOnlyWhenEnergyCrossesTheCost)
{
    CardTable table;
    BattleScreenRig::setUpgradeValue(1, 10);
    table.manager->battle.energy = 0;
    auto card = table.card(10);
    card->enter(0);
    table.rig.frame();
    // Counted after entering and one frame, so draws made on the way in don't mix with those under
    // test.
    const int before = card->faceUploads();
    // All of these stay below the cost of 3, so the affordable state never flips, whether energy
    // rises, repeats or falls.
    for (int32_t energy : {1, 2, 2, 1})
        table.manager->battle.energy = energy, table.rig.frame();
    EXPECT_EQ(card->faceUploads(), before) << "still short";
    table.manager->battle.energy = 3;
    table.rig.frame();
    // With a second frame at the same energy the count is still just one higher, so the redraw
    // belongs to the crossing and not to each frame.
    table.rig.frame();
    EXPECT_EQ(card->faceUploads(), before + 1);
}

TEST(RoboCardSprite, CombineCheckCodes)
{
    // A positive code is the combined count, mine + theirs + 1. Negative codes refuse: -1 for the
    // card itself or null, -2 for another robo, -3 for a count over the limit, -4 for a locked
    // partner.
    struct Case {
        const char* name;
        double limit;
        int32_t mine, theirs;
        bool sameRobo;
        bool partnerLocked;
        int32_t code;
    };
    const Case cases[] = {
        {"1 and 1 under 3", 3, 1, 1, true, false, 3},
        {"1 and 1 at limit 2", 2, 1, 1, true, false, -3},
        {"other robos", 3, 0, 0, false, false, -2},
        {"locked partner", 3, 0, 0, true, true, -4},
        {"limit 0 combines nothing", 0, 0, 0, true, false, -3},
    };
    for (const Case& c : cases) {
        CardTable table;
        // The limit itself is still allowed: 1 + 1 + 1 = 3 passes under 3 and fails under 2. Under
        // 0 even two plain cards fail, as they would make 1.
        BattleScreenRig::setUpgradeValue(4, c.limit);
        auto mine = table.card(10, c.mine, false, 1);
        // Cards that can combine share both the robo id and the unique key; the other robo differs
        // in both.
        auto theirs = table.card(c.sameRobo ? 10 : 20, c.theirs, false, c.sameRobo ? 1 : 2);
        mine->enter(0);
        theirs->enter(1);
        if (c.partnerLocked)
            theirs->lock();
        EXPECT_EQ(mine->checkCombine(theirs.get()), c.code) << c.name;
        // The check also leaves its result on the card.
        EXPECT_EQ(mine->combineCheck, c.code) << c.name;
        if (c.code > 0) {
            EXPECT_TRUE(mine->combineMark()->visible) << c.name;
            EXPECT_EQ(mine->shownCombineNumber(), c.code) << c.name << ": the mark previews the combined count";
        }
        // These two come last in the loop, after the mark and the stored code of the real partner
        // have been read.
        EXPECT_EQ(mine->checkCombine(mine.get()), -1) << c.name;
        EXPECT_EQ(mine->checkCombine(nullptr), -1) << c.name;
    }
}

TEST(RoboCardSprite, CombiningAddsThePartnersCountAndOne)
{
    CardTable table;
    BattleScreenRig::setUpgradeValue(4, 5);
    auto mine = table.card(10, 1);
    auto theirs = table.card(10, 0);
    mine->enter(0);
    // 1 + 0 + 1 = 2, well under the limit of 5. The count must reach the card, its mark and the
    // data the robo enters battle with.
    mine->combine(*theirs);
    EXPECT_EQ(mine->getNumCombines(), 2);
    EXPECT_EQ(mine->shownCombineNumber(), 2);
    EXPECT_EQ(mine->createBattleRoboData()->numCombines, 2);
}

TEST(RoboCardSprite, TheSupportersCardShowsItsBadgeAndNoCombineMark)
{
    CardTable table;
    // The key of -1 makes this the supporter's card. It isn't the leader's, so the rate of 50
    // below comes from the supporter alone.
    auto card = table.card(70, 1, false, -1);
    card->enter(0);
    ASSERT_TRUE(card->isSupporter());
    EXPECT_TRUE(card->supporterBadge());
    EXPECT_FALSE(card->combineMark()) << "the badge carries its combine count instead";
    EXPECT_EQ(card->costRate, 50);
    EXPECT_TRUE(card->createBattleRoboData()->supporter);
    // Set up again as an owned robo, it drops the badge.
    card->setup(*table.manager, table.robo(10, 3), false, 0, -1, false);
    // The same sprite is set up for another robo, so a badge left over would mark an owned robo as
    // the supporter's.
    EXPECT_FALSE(card->supporterBadge());
}

TEST(RoboCardSprite, SlidesInMovesAlongAndLeavesOnTime)
{
    CardTable table;
    auto card = table.card(10);
    const double slot2 = RoboCardSprite::posX() + 2 * RoboCardSprite::posXUnit();
    card->enter(2);
    EXPECT_EQ(card->state, RoboCardSprite::STATE_ENTERING);
    EXPECT_DOUBLE_EQ(card->x, slot2 + 800);
    EXPECT_TRUE(table.inHand(*card));
    // 530 ms falls short of the 571 ms slide; the 80 ms after it make 610 and pass it.
    table.rig.runFor(530);
    EXPECT_EQ(card->state, RoboCardSprite::STATE_ENTERING) << "800 px at 1400 px/s take 571 ms";
    table.rig.runFor(80);
    EXPECT_EQ(card->state, RoboCardSprite::STATE_SELECTABLE);
    EXPECT_NEAR(card->x, slot2, 1);
    EXPECT_NEAR(card->y, RoboCardSprite::baseY(), 1);

    // The second argument delays the slide. 190 ms is still inside the 200 ms wait, and by 430 ms
    // the card has reached slot 1.
    card->move(1, 200);
    EXPECT_EQ(card->state, RoboCardSprite::STATE_MOVING);
    table.rig.runFor(190);
    EXPECT_NEAR(card->x, slot2, 1) << "the slide waits 200 ms";
    table.rig.runFor(240);
    EXPECT_EQ(card->state, RoboCardSprite::STATE_SELECTABLE);
    EXPECT_NEAR(card->x, slot2 - RoboCardSprite::posXUnit(), 1);

    card->release(false);
    EXPECT_EQ(card->state, RoboCardSprite::STATE_RELEASING);
    EXPECT_EQ(card->sortIndex(), 1) << "a dropping card is drawn under the resting ones";
    // 300 ms is before the end of the drop at 333 ms and 380 ms after it. Only then does the card
    // leave the group and count as no longer alive.
    table.rig.runFor(300);
    EXPECT_TRUE(table.inHand(*card)) << "200 px at 600 px/s take 333 ms";
    table.rig.runFor(80);
    EXPECT_EQ(card->state, RoboCardSprite::STATE_NONE);
    EXPECT_FALSE(table.inHand(*card));
    EXPECT_FALSE(card->isCardAlive());
}

TEST(RoboCardSprite, APlacedByDragCardVanishesAfter300Ms)
{
    CardTable table;
    auto card = table.card(10);
    card->enter(0);
    table.rig.runFor(700);
    // With true the card skips the drop and vanishes on a timer: still in the group at 280 ms,
    // gone at 320.
    card->release(true);
    EXPECT_EQ(card->state, RoboCardSprite::STATE_DISAPPEAR);
    table.rig.runFor(280);
    EXPECT_TRUE(table.inHand(*card));
    table.rig.runFor(40);
    EXPECT_FALSE(table.inHand(*card));
    EXPECT_EQ(card->state, RoboCardSprite::STATE_NONE);
}

TEST(RoboCardSprite, ABurntCardGoesAt130MsAndCallsBackAt330Ms)
{
    for (const bool midSlide : {false, true}) {
        CardTable table;
        auto card = table.card(10);
        card->enter(0);
        // Sliding in takes 571 ms, so 700 ms leaves the card at rest. After 200 ms it has come
        // about 280 of its 800 px and is still moving, which tests that destroying it stops the
        // slide.
        if (!midSlide)
            table.rig.runFor(700);
        else
            table.rig.runFor(200);
        const double whereX = card->x;
        int calls = 0;
        card->showSacrificeEfx(*table.manager->indicator);
        ASSERT_TRUE(card->sacrificeFlame());
        card->lock();
        card->destroyCard(*table.manager->indicator, [&] { ++calls; });
        EXPECT_EQ(card->state, RoboCardSprite::STATE_DISAPPEAR);
        EXPECT_TRUE(card->sacrificeFlame()->visible) << "the flame burns though the card is locked";
        // The checks fall at 112, 144 and 344 ms, on either side of the removal at 130 and past
        // the callback at 330. The callback comes after the card has left the group, and runs
        // once.
        table.rig.runFor(112);
        EXPECT_TRUE(table.inHand(*card));
        EXPECT_NEAR(card->x, whereX, 1) << "a destroyed card stops where it is";
        table.rig.runFor(32);
        EXPECT_FALSE(table.inHand(*card));
        EXPECT_EQ(calls, 0);
        table.rig.runFor(200);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(card->sacrificeFlame()->visible);
    }
}

TEST(RoboCardSprite, ALockedCardSlidesToItsNewSlotAndStaysLocked)
{
    CardTable table;
    auto card = table.card(10);
    card->enter(3);
    table.rig.runFor(700);
    card->lock();
    card->move(2);
    // A move changes the slot but not the state, so a locked card doesn't become selectable by
    // sliding.
    EXPECT_EQ(card->state, RoboCardSprite::STATE_LOCKED);
    table.rig.runFor(300);
    EXPECT_NEAR(card->x, RoboCardSprite::posX() + 2 * RoboCardSprite::posXUnit(), 1);
    EXPECT_TRUE(card->isLocked());
    EXPECT_FALSE(card->isAvailable());
    EXPECT_TRUE(card->isCardAlive());
    card->unlock();
    EXPECT_TRUE(card->isCardSelectable());
}

TEST(RoboCardSprite, DrawingOrderAndTheLiftOfASelectedCard)
{
    CardTable table;
    auto card = table.card(10);
    card->enter(4);
    table.rig.runFor(700);
    // At rest the index is 100 plus the slot, so 104 for slot 4. Selected (999) and dragged (1000)
    // cards lie above every resting one.
    EXPECT_EQ(card->sortIndex(), 104);
    card->select();
    EXPECT_EQ(card->sortIndex(), 999);
    // getPosY() is the height the card belongs at and y is where it is now. They agree here and
    // part after unselect(true), until back() brings the card down.
    EXPECT_EQ(card->getPosY(), RoboCardSprite::baseY() - RoboCardSprite::SELECT_LIFT);
    EXPECT_DOUBLE_EQ(card->y, RoboCardSprite::baseY() - RoboCardSprite::SELECT_LIFT);
    card->mouseDragging = true;
    EXPECT_EQ(card->sortIndex(), 1000);
    card->mouseDragging = false;
    card->unselect(true);
    EXPECT_DOUBLE_EQ(card->y, RoboCardSprite::baseY() - RoboCardSprite::SELECT_LIFT) << "kept where it was";
    EXPECT_EQ(card->getPosY(), RoboCardSprite::baseY());
    card->back();
    table.rig.runFor(100);
    EXPECT_EQ(card->state, RoboCardSprite::STATE_SELECTABLE) << "18 px back at 4000 px/s";
    EXPECT_NEAR(card->y, RoboCardSprite::baseY(), 1);
}

TEST(RoboCardSprite, TheHandLayoutOfFiveCards)
{
    CardTable table;
    EXPECT_EQ(RoboCardSprite::posXUnit(), 108);
    // The hand is anchored to the right edge: five slots of 108 px and a 16 px margin put the
    // first card 556 px from it, whatever the canvas width.
    EXPECT_EQ(RoboCardSprite::posX(), plat::CanvasSize::width - 108 * 5 - 16);
    EXPECT_EQ(RoboCardSprite::baseY(), 640 - 122);
}

// The battle field as the battle screen shows it: the field view's layers are the screen's and go
// with it, the screen's own pieces in the robos' container stack among them by depth, and a seeded
// campaign battle played through the screen keeps the rules' checksum.
#include "support/BattleScreenRig.h"

#include "tav/battle/BattleArranger.h"
#include "tav/battle/RoboCardSprite.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/battle/field/SectionSprite.h"
#include "tav/battle/field/view/BattleFieldView.h"
#include "tav/battle/field/view/RoboView.h"
#include "tav/common/SkeletonSprite.h"

#include "zokr/Zo.h"
#include "zokr/ZoState.h"

#include "platform/displaylist/DisplayContainer.h"
#include "platform/displaylist/DisplayList.h"
#include "platform/displaylist/DisplayShape.h"

#include <gtest/gtest.h>

#include <algorithm>

using strelltest::BattleScreenRig;
using strelltest::TimedBattleDemo;
using tav::BattleGameState;

namespace {

// Zone 1's first campaign with a hand of five, a card put on the first free cell of the player's
// grid every two seconds until the battle ends; the checksums of every 25th frame folded into one.
uint64_t playedChecksum(BattleScreenRig& rig, std::shared_ptr<BattleGameState>& screen, int& frames)
{
    TimedBattleDemo::playMs = 100;
    // Without the lesson the sample campaign names: its hooks would steer the hand.
    BattleScreenRig::leaveLessonOut(1);
    screen = BattleScreenRig::make(BattleScreenRig::campaign(1, 0, BattleScreenRig::deck({10, 11, 20, 30, 40})));
    if (!rig.load(*screen))
        return 0;
    rig.show(screen);
    rig.runFor(3000);
    uint64_t folded = 0;
    for (frames = 0; frames < 40 * 60 && !screen->isBattleFinished(); ++frames) {
        if (frames % 125 == 0)
            BattleScreenRig::playCard(*screen);
        rig.frame(16);
        if (frames % 25 == 0)
            folded = folded * 1099511628211ULL ^ screen->field().checksum();
    }
    return folded;
}

} // namespace

TEST(BattleScreenField, ABattleThroughTheScreenKeepsTheRulesChecksum)
{
    BattleScreenRig rig;
    std::shared_ptr<BattleGameState> screen;
    int frames = 0;
    const uint64_t folded = playedChecksum(rig, screen, frames);
    // What the rules alone make of this battle, seed and frames: the screen fought it with a view
    // that drew nothing to the same numbers, frame for frame.
    EXPECT_EQ(folded, 9511538843172907313ULL);
    EXPECT_EQ(frames, 718);
    EXPECT_EQ(screen->getGameResult(), 1);
    // And the robos standing at the end were drawn.
    size_t drawn = 0;
    tav::SectionGroup& own = screen->getSectionGroup(true);
    for (size_t i = 0; i < own.getSize(); ++i)
        if (const tav::RoboSprite* robo = own.member(i).getRobo())
            drawn += screen->fieldView().viewOf(*robo) != nullptr;
    EXPECT_EQ(drawn, size_t(own.getRoboNum()));
    EXPECT_GT(drawn, 0u);
}

TEST(BattleScreenField, TheRulesReachTheScreensHandToLockBurnAndDestroyCards)
{
    BattleScreenRig rig;
    TimedBattleDemo::playMs = 100;
    BattleScreenRig::leaveLessonOut(1);
    auto screen = BattleScreenRig::make(BattleScreenRig::campaign(1, 0, BattleScreenRig::deck({10, 11, 20, 30, 40})));
    ASSERT_TRUE(rig.load(*screen));
    rig.show(screen);
    rig.runFor(3000);
    ASSERT_EQ(screen->hand(), static_cast<tav::BattleHand*>(screen.get()));
    tav::BattleHand& hand = *screen->hand();
    const auto& cards = screen->getActiveCards();
    ASSERT_GE(cards.size(), 3u);
    const auto dealt = int32_t(cards.size());
    EXPECT_EQ(hand.unlockedCardNum(), dealt);
    auto inHand = [&](const std::shared_ptr<tav::RoboCardSprite>& card) {
        return std::find(cards.begin(), cards.end(), card) != cards.end();
    };

    EXPECT_TRUE(hand.lockSacrifice(1, 2)->empty()) << "only kind 0 takes cards";
    auto set = hand.lockSacrifice(0, 2);
    EXPECT_TRUE(cards[0]->isLocked() && cards[1]->isLocked() && !cards[2]->isLocked());
    EXPECT_EQ(hand.unlockedCardNum(), dealt - 2);
    hand.releaseSacrifice(*set);
    EXPECT_EQ(hand.unlockedCardNum(), dealt);

    const auto first = cards[0], second = cards[1], third = cards[2];
    set = hand.lockSacrifice(0, 2);
    hand.burnSacrifice(*set);
    rig.runFor(400);
    EXPECT_FALSE(inHand(first) || inHand(second)) << "burnt and released";
    ASSERT_TRUE(inHand(third));

    // An enemy skill's hit on the player's side, through the mode.
    screen->getArranger().destroyCards(0, 1, true);
    rig.runFor(1000);
    EXPECT_FALSE(inHand(third));
}

TEST(BattleScreenField, TheViewsLayersAreTheScreensAndLeaveTheDisplayListWithIt)
{
    BattleScreenRig rig(BattleScreenRig::Gpu::Recording);
    TimedBattleDemo::hold = true;
    auto screen = BattleScreenRig::make(BattleScreenRig::campaign(1, 0, BattleScreenRig::deck({10, 11})));
    ASSERT_TRUE(rig.load(*screen));
    tav::BattleFieldView& view = screen->fieldView();
    ASSERT_TRUE(view.markersOf(&screen->getSectionGroup(true).member(0))) << "loaded with the markers' pictures";
    rig.show(screen);

    const std::pair<BattleGameState::Group, std::shared_ptr<zokr::ZoGroup>> same[] = {
        {screen->getGroundConditionGroup(), view.layers.ground}, {screen->getMarkerGroup(), view.layers.marker},
        {screen->getSortableSpriteGroup(), view.layers.sortable}, {screen->getEffectGroup(), view.layers.effect},
        {screen->getCountTimeGroup(), view.layers.countTime},     {screen->getAbilityIconGroup(), view.layers.abilityIcon},
        {screen->getIndicatorGroup(), view.layers.indicator}};
    for (const auto& [group, layer] : same) {
        EXPECT_EQ(group, layer);
        EXPECT_EQ(layer->parent(), screen) << "a member of the screen, not of the view's root";
    }
    EXPECT_EQ(screen->useBlendAddGraphics(), view.layers.blendAdd);

    // On the display list: the ground's container under the robos', the effects' and the additive
    // canvas on top.
    const auto stage = plat::DisplayList::current()->stage();
    const std::shared_ptr<plat::DisplayObject> stacked[] = {view.layers.ground->container,
                                                           view.layers.sortable->container,
                                                           view.layers.effect->container, view.layers.blendAdd};
    for (size_t i = 1; i < std::size(stacked); ++i)
        EXPECT_LT(stage->getChildIndex(*stacked[i - 1]), stage->getChildIndex(*stacked[i])) << i;
    EXPECT_EQ(stage->getChildIndex(*view.layers.blendAdd), stage->numChildren() - 1);

    zokr::Zo::switchState(std::make_shared<zokr::ZoState>(), true);
    rig.frame();
    ASSERT_TRUE(screen->disposed);
    for (const auto& object : stacked)
        EXPECT_FALSE(stage->contains(*object));
}

TEST(BattleScreenField, TheDrawGearStacksOverTheRobosAndTheChainCounterUnderThem)
{
    BattleScreenRig rig(BattleScreenRig::Gpu::Recording);
    TimedBattleDemo::playMs = 100;
    BattleScreenRig::leaveLessonOut(1);
    auto screen = BattleScreenRig::make(BattleScreenRig::campaign(1, 0, BattleScreenRig::deck({10, 11, 20})));
    ASSERT_TRUE(rig.load(*screen));
    rig.show(screen);
    rig.runFor(3000);
    for (int card = 0; card < 2; ++card) {
        screen->addEnergy(100);
        ASSERT_TRUE(BattleScreenRig::playCard(*screen)) << card;
        rig.runFor(1000);
    }
    const auto& container = *screen->fieldView().layers.sortable->container;
    const auto gear = screen->cardDrawTimerSprite()->displayObject;
    const auto chain = screen->skillChainSprite()->displayObject;
    ASSERT_TRUE(gear && chain);
    ASSERT_EQ(gear->parent().get(), &container);
    ASSERT_EQ(chain->parent().get(), &container);
    size_t robos = 0;
    tav::SectionGroup& own = screen->getSectionGroup(true);
    for (size_t i = 0; i < own.getSize(); ++i) {
        const tav::RoboSprite* robo = own.member(i).getRobo();
        if (!robo)
            continue;
        const auto body = screen->fieldView().viewOf(*robo)->armature->displayObject;
        ASSERT_TRUE(body);
        EXPECT_LT(container.getChildIndex(*body), container.getChildIndex(*gear));
        EXPECT_GT(container.getChildIndex(*body), container.getChildIndex(*chain));
        ++robos;
    }
    EXPECT_EQ(robos, 2u);
}

TEST(BattleScreenField, TheDrawGearTurnsOnceForEachDrawOverTheIntervalAnd300ms)
{
    BattleScreenRig rig;
    TimedBattleDemo::playMs = 100;
    BattleScreenRig::leaveLessonOut(1);
    auto screen = BattleScreenRig::make(BattleScreenRig::campaign(1, 0, BattleScreenRig::deck({10, 11, 20, 30, 40, 10})));
    ASSERT_TRUE(rig.load(*screen));
    rig.show(screen);
    rig.runFor(3000);
    const tav::SkeletonSprite& gear = *screen->cardDrawTimerSprite();
    EXPECT_EQ(gear.currentLabel, std::optional<std::string>("start"));
    screen->addEnergy(100);
    ASSERT_TRUE(BattleScreenRig::playCard(*screen));
    ASSERT_GT(screen->getNextCardTime(), 0) << "a draw is due";
    EXPECT_EQ(gear.currentLabel, std::optional<std::string>("around"));
    ASSERT_GT(screen->getDrawInterval(), 0u);
    EXPECT_DOUBLE_EQ(gear.speedRate, 1000.0 / (screen->getDrawInterval() + 300));
}

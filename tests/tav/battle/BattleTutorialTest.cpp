// The first battle's lesson on the battle screen, driven through the pointer as a new player meets
// it: zone 1's first campaign names the tutorial, and every step's balloon and lock follows the
// taps and drags on the hand and the grid, from the first prompt to the skill that ends it.
#include "support/BattleScreenRig.h"

#include "tav/battle/RoboCardSprite.h"
#include "tav/battle/TutorialContext.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/data/GameSetting.h"
#include "tav/ui/MessageBalloon.h"

#include "zokr/Zo.h"

#include "platform/app/AppEvent.h"
#include "platform/app/CanvasSize.h"
#include "platform/bitmap/TextField.h"

#include <gtest/gtest.h>

#include <algorithm>

using strelltest::BattleScreenRig;
using strelltest::TimedBattleDemo;
using tav::BattleGameState;
using tav::MessageBalloon;
using tav::RoboCardSprite;
using tav::SectionSprite;

namespace {

struct Lesson {
    BattleScreenRig rig;
    std::shared_ptr<BattleGameState> screen;
    tav::TutorialContext* script = nullptr;

    Lesson()
    {
        TimedBattleDemo::playMs = 100;
        screen = BattleScreenRig::make(BattleScreenRig::campaign(1, 0, BattleScreenRig::deck({10, 20, 11, 10})));
    }

    void pointer(plat::AppEventType type, double x, double y)
    {
        zokr::Zo::handleEvent(plat::AppEvent::pointer(type, float(x), float(y)));
        rig.frame();
    }
    // A finger on the point for a few frames, then lifted.
    void tap(double x, double y)
    {
        pointer(plat::AppEventType::PointerDown, x, y);
        rig.runFor(48);
        pointer(plat::AppEventType::PointerUp, x, y);
        rig.frame();
    }
    void tap(const SectionSprite& cell) { tap(cell.x + cell.width / 2, cell.y + cell.height / 2); }
    void tap(const RoboCardSprite& card) { tap(card.x + card.width / 2, card.y + card.height / 2); }
    // Presses the card, moves the finger onto the cell and holds it there; the drop is the caller's.
    void dragOnto(const RoboCardSprite& card, const SectionSprite& cell)
    {
        const double x0 = card.x + card.width / 2, y0 = card.y + card.height / 2;
        const double x1 = cell.x + cell.width / 2, y1 = cell.y + cell.height / 2;
        pointer(plat::AppEventType::PointerDown, x0, y0);
        rig.runFor(150);
        for (int i = 1; i <= 8; ++i)
            pointer(plat::AppEventType::PointerMove, x0 + (x1 - x0) * i / 8, y0 + (y1 - y0) * i / 8);
        rig.runFor(150);
    }
    SectionSprite& cell(int32_t index) { return *screen->getSectionByIndex(true, index); }
    RoboCardSprite& card(size_t slot) { return *screen->getActiveCards().at(slot); }
    bool handResting() const
    {
        const auto& hand = screen->getActiveCards();
        return !hand.empty() && std::all_of(hand.begin(), hand.end(), [](const auto& c) { return c->isCardSelectable(); });
    }
    bool waitForHand()
    {
        for (int i = 0; i < 200 && !handResting(); ++i)
            rig.frame();
        return handResting();
    }
    // A point of the field on no cell, card or button: a press there clears the selection.
    static constexpr double GROUND_X = 568, GROUND_Y = 110;

    const MessageBalloon& top() const { return *script->getTopMessage(); }
    const MessageBalloon& sub() const { return *script->getSubMessage(); }
    static bool says(const MessageBalloon& balloon, const char* key)
    {
        return balloon.visible && balloon.textField() && balloon.textField()->text() == tav::GameSetting::getUIText(key);
    }
};

} // namespace

TEST(BattleTutorial, ANewPlayerIsLedThroughTwoPlacementsAndASkillByBalloonsAndLocks)
{
    Lesson lesson;
    auto& screen = *lesson.screen;
    ASSERT_TRUE(lesson.rig.load(screen));
    lesson.script = screen.getTutorial();
    ASSERT_TRUE(lesson.script) << "the campaign names a tutorial";
    lesson.rig.show(lesson.screen);
    EXPECT_EQ(lesson.script->getStep(), 0);
    EXPECT_FALSE(lesson.top().visible) << "nothing is taught during the intro";
    EXPECT_TRUE(screen.isRoboImmortal(true, true) && screen.isRoboImmortal(false, false));
    EXPECT_FALSE(screen.isRoboImmortal(false, true)) << "enemies fall to skills only";
    ASSERT_TRUE(lesson.waitForHand());

    // Step 1: pick a card.
    EXPECT_EQ(lesson.script->getStep(), 1);
    EXPECT_TRUE(Lesson::says(lesson.top(), "tutorial.battle.selectbotcard"));
    EXPECT_EQ(lesson.top().x, plat::CanvasSize::width - 580);
    EXPECT_EQ(lesson.top().y, 640 - 130);
    EXPECT_FALSE(lesson.sub().visible);

    // Step 2: a tapped card points at the enemy and asks for a cell.
    lesson.tap(lesson.card(0));
    ASSERT_EQ(screen.getSelectedCard().get(), &lesson.card(0));
    lesson.rig.runFor(120);
    EXPECT_EQ(lesson.script->getStep(), 2);
    EXPECT_TRUE(Lesson::says(lesson.sub(), "tutorial.battle.enemyhere"));
    EXPECT_TRUE(Lesson::says(lesson.top(), "tutorial.battle.selectbox"));
    EXPECT_EQ(lesson.top().x, plat::CanvasSize::width / 2 + 162);

    // Step 3: a tapped cell asks for a second tap and shows the attack rates.
    SectionSprite& first = lesson.cell(1);
    lesson.tap(first);
    EXPECT_EQ(screen.getSelectedSection(), &first);
    lesson.rig.runFor(120);
    EXPECT_EQ(lesson.script->getStep(), 3);
    EXPECT_TRUE(Lesson::says(lesson.top(), "tutorial.battle.tapdecision"));
    EXPECT_EQ(lesson.top().x, first.x + 46);
    EXPECT_TRUE(Lesson::says(lesson.sub(), "tutorial.battle.attackrate"));

    // The way back: a press on empty ground clears the choice and prompts for a card at once.
    for (int32_t i = 0; i < 9; ++i) {
        const SectionSprite* c[] = {screen.getSectionByIndex(true, i), screen.getSectionByIndex(false, i)};
        for (const SectionSprite* s : c)
            ASSERT_FALSE(Lesson::GROUND_X >= s->x && Lesson::GROUND_X < s->x + s->width && Lesson::GROUND_Y >= s->y
                         && Lesson::GROUND_Y < s->y + s->height);
    }
    lesson.tap(Lesson::GROUND_X, Lesson::GROUND_Y);
    EXPECT_FALSE(screen.getSelectedCard());
    EXPECT_EQ(lesson.script->getStep(), 1);
    EXPECT_TRUE(Lesson::says(lesson.top(), "tutorial.battle.selectbotcard"));
    EXPECT_FALSE(lesson.sub().visible);

    // A card dragged over a cell asks for the drop; the drop places the first robo.
    ASSERT_TRUE(lesson.waitForHand());
    lesson.dragOnto(lesson.card(0), first);
    EXPECT_EQ(lesson.script->getStep(), 3);
    EXPECT_TRUE(Lesson::says(lesson.top(), "tutorial.battle.droprobo"));
    lesson.pointer(plat::AppEventType::PointerUp, first.x + first.width / 2, first.y + first.height / 2);
    const uint32_t placedAt = zokr::Zo::now;
    ASSERT_TRUE(first.isRoboAvailable());
    EXPECT_EQ(lesson.script->getStep(), 4);
    EXPECT_FALSE(lesson.top().visible);
    EXPECT_FALSE(lesson.sub().visible);

    // Step 4: for 5200 ms a tap on a card does nothing.
    lesson.rig.runFor(1000);
    ASSERT_TRUE(lesson.waitForHand());
    lesson.tap(lesson.card(0));
    EXPECT_FALSE(screen.getSelectedCard()) << "cards are blocked after the first placement";
    while (zokr::Zo::now - placedAt < 5100)
        lesson.rig.frame();
    EXPECT_EQ(lesson.script->getStep(), 4);
    lesson.rig.runFor(200);

    // Step 5: the next card; its cell; step 6: the tap that places it.
    EXPECT_EQ(lesson.script->getStep(), 5);
    EXPECT_TRUE(Lesson::says(lesson.top(), "tutorial.battle.choosenextrobo"));
    ASSERT_TRUE(lesson.waitForHand());
    RoboCardSprite& next = lesson.card(0);
    screen.addEnergy(next.getCost());
    lesson.tap(next);
    ASSERT_EQ(screen.getSelectedCard().get(), &next);
    lesson.rig.runFor(120);
    EXPECT_EQ(lesson.script->getStep(), 5);
    EXPECT_TRUE(Lesson::says(lesson.top(), "tutorial.battle.selectbox"));
    EXPECT_FALSE(lesson.sub().visible) << "the enemy hint is for the first robo only";
    SectionSprite& second = lesson.cell(4);
    lesson.tap(second);
    lesson.rig.runFor(120);
    EXPECT_EQ(lesson.script->getStep(), 6);
    EXPECT_TRUE(Lesson::says(lesson.top(), "tutorial.battle.tapdecision"));
    lesson.tap(second);
    ASSERT_TRUE(second.isRoboAvailable());
    EXPECT_EQ(lesson.script->getStep(), 7);
    EXPECT_FALSE(lesson.top().visible);
    EXPECT_FALSE(screen.isSkillNeverFull(true)) << "the player's gauges charge now";
    EXPECT_TRUE(screen.isSkillNeverFull(false));

    // Step 8: a robo's ready skill is pointed at; step 9: the robo chosen; step 10: the skill used.
    for (int i = 0; i < 12000 && lesson.script->getStep() < 8; ++i)
        lesson.rig.frame();
    ASSERT_EQ(lesson.script->getStep(), 8) << "no skill became ready";
    EXPECT_TRUE(Lesson::says(lesson.top(), "tutorial.battle.preparedskill"));
    EXPECT_TRUE(screen.isSkillNeverFull(true)) << "no second skill gets ready meanwhile";
    SectionSprite* ready = nullptr;
    for (SectionSprite* c : {&first, &second})
        if (c->isRoboSkillReady())
            ready = c;
    ASSERT_TRUE(ready);
    EXPECT_EQ(lesson.top().x, ready->getRobo()->x + 52);
    lesson.tap(*ready);
    EXPECT_EQ(screen.getSelectedSection(), ready);
    EXPECT_EQ(lesson.script->getStep(), 9);
    EXPECT_TRUE(Lesson::says(lesson.top(), "tutorial.battle.useskill"));
    EXPECT_TRUE(screen.isRoboImmortal(false, false));
    lesson.tap(*ready);
    EXPECT_EQ(lesson.script->getStep(), 10);
    EXPECT_FALSE(lesson.top().visible);
    lesson.rig.runFor(900);
    EXPECT_TRUE(screen.isRoboImmortal(false, false));
    lesson.rig.runFor(200);
    EXPECT_FALSE(screen.isRoboImmortal(false, false)) << "enemies fall to shots a second after the skill";
    EXPECT_TRUE(screen.isRoboImmortal(true, false)) << "the player's robos stay immortal";
}

// The first battle's lesson as a new player meets it, hook by hook in the order the battle screen
// calls them: the prompts and their balloons, the way back to the first prompt, the cards blocked
// after the first placement, the skill lesson, and the immortality and gauge rules around it.
#include "platform/app/CanvasSize.h"
#include "support/BattleFieldRig.h"
#include "support/BattleScreenRig.h"
#include "support/UiRig.h"

#include "tav/battle/HeadlessBattle.h"
#include "tav/battle/TutorialContext.h"
#include "tav/data/GameSetting.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/MessageBalloon.h"

#include "zokr/ZoGroup.h"

#include <gtest/gtest.h>

using strelltest::BattleFieldRig;
using strelltest::HudManager;
using strelltest::UiRig;
using tav::TutorialContext;

namespace {

struct Lesson {
    UiRig ui;
    BattleFieldRig rig;
    // The rig's battle with an indicator group for the balloons and a record of the card lock.
    HudManager hud{*rig.battle};
    std::unique_ptr<TutorialContext> script = TutorialContext::createContext(3);

    Lesson()
    {
        ui.startScreen();
        tav::CommonUIDesc::init();
        rig.addRobo(10);
        script->setup(&hud);
    }
    ~Lesson() { tav::CommonUIDesc::resetForTests(); }

    const tav::MessageBalloon& top() const { return *script->getTopMessage(); }
    const tav::MessageBalloon& sub() const { return *script->getSubMessage(); }
    bool says(const tav::MessageBalloon& balloon, const char* key) const
    {
        return balloon.visible && balloon.textField() && balloon.textField()->text() == tav::GameSetting::getUIText(key);
    }
};

} // namespace

TEST(TutorialContext, TheFirstPlacementIsTaughtCardCellConfirmWithAWayBack)
{
    Lesson lesson;
    ASSERT_EQ(lesson.hud.indicator->length(), 2u) << "both balloons in the indicator group";
    EXPECT_FALSE(lesson.top().visible);
    EXPECT_TRUE(lesson.hud.cardsDisabled) << "cards wait for the start";
    EXPECT_TRUE(lesson.hud.isRoboImmortal(true, true)) << "the player's robos survive even skills";
    EXPECT_TRUE(lesson.hud.isRoboImmortal(false, false));
    EXPECT_FALSE(lesson.hud.isRoboImmortal(false, true)) << "enemies fall to skills";
    EXPECT_TRUE(lesson.hud.isSkillNeverFull(true) && lesson.hud.isSkillNeverFull(false));

    lesson.script->battleStarted();
    EXPECT_FALSE(lesson.hud.cardsDisabled);
    lesson.ui.runFor(280);
    EXPECT_EQ(lesson.script->getStep(), 0);
    lesson.ui.runFor(40);
    EXPECT_EQ(lesson.script->getStep(), 1);
    EXPECT_TRUE(lesson.says(lesson.top(), "tutorial.battle.selectbotcard"));
    EXPECT_EQ(lesson.top().x, plat::CanvasSize::width - 580);
    EXPECT_EQ(lesson.top().y, 640 - 130);

    // A card: the hint points at the enemies, then the instruction asks for a cell.
    lesson.script->cardSelected();
    EXPECT_TRUE(lesson.says(lesson.sub(), "tutorial.battle.enemyhere"));
    EXPECT_FALSE(lesson.top().visible);
    lesson.ui.runFor(120);
    EXPECT_EQ(lesson.script->getStep(), 2);
    EXPECT_TRUE(lesson.says(lesson.top(), "tutorial.battle.selectbox"));

    // Dragged over a cell: drop it.
    tav::SectionSprite& cell = lesson.rig.cell(true, 0, 1);
    lesson.script->placeSelected(cell, true);
    EXPECT_EQ(lesson.script->getStep(), 3);
    lesson.ui.runFor(120);
    EXPECT_TRUE(lesson.says(lesson.top(), "tutorial.battle.droprobo"));
    EXPECT_TRUE(lesson.says(lesson.sub(), "tutorial.battle.attackrate"));
    EXPECT_EQ(lesson.top().x, cell.x + 46);

    // Tapping empty ground goes back to the first prompt at once.
    lesson.script->placeUnselected();
    EXPECT_EQ(lesson.script->getStep(), 1);
    EXPECT_TRUE(lesson.says(lesson.top(), "tutorial.battle.selectbotcard"));
    EXPECT_FALSE(lesson.sub().visible);

    // Tapped this time: confirm it.
    lesson.script->cardSelected();
    lesson.ui.runFor(120);
    lesson.script->placeSelected(cell, false);
    lesson.ui.runFor(120);
    EXPECT_TRUE(lesson.says(lesson.top(), "tutorial.battle.tapdecision"));

    // Placed: both balloons go and the cards wait 5200 ms before the next prompt.
    lesson.script->roboPlaced();
    EXPECT_EQ(lesson.script->getStep(), 4);
    EXPECT_FALSE(lesson.top().visible || lesson.sub().visible);
    EXPECT_TRUE(lesson.hud.cardsDisabled);
    lesson.ui.runFor(5150);
    EXPECT_TRUE(lesson.hud.cardsDisabled);
    lesson.ui.runFor(100);
    EXPECT_FALSE(lesson.hud.cardsDisabled);
    EXPECT_EQ(lesson.script->getStep(), 5);
    EXPECT_TRUE(lesson.says(lesson.top(), "tutorial.battle.choosenextrobo"));
}

TEST(TutorialContext, TheSecondRoboChargesTheGaugesAndTheSkillLessonEndsTheScript)
{
    Lesson lesson;
    lesson.script->battleStarted();
    lesson.ui.runFor(320);
    tav::SectionSprite& cell = lesson.rig.cell(true, 0, 1);
    lesson.script->cardSelected();
    lesson.ui.runFor(120);
    lesson.script->placeSelected(cell, false);
    lesson.ui.runFor(120);
    lesson.script->roboPlaced();
    lesson.ui.runFor(5300);
    ASSERT_EQ(lesson.script->getStep(), 5);

    // The next card shows no hint; the cell is confirmed and the second robo placed.
    lesson.script->cardSelected();
    EXPECT_FALSE(lesson.sub().visible);
    lesson.ui.runFor(120);
    EXPECT_EQ(lesson.script->getStep(), 5);
    EXPECT_TRUE(lesson.says(lesson.top(), "tutorial.battle.selectbox"));
    lesson.script->placeSelected(lesson.rig.cell(true, 1, 1), false);
    EXPECT_EQ(lesson.script->getStep(), 6);
    lesson.script->roboPlaced();
    EXPECT_EQ(lesson.script->getStep(), 7);
    EXPECT_FALSE(lesson.hud.isSkillNeverFull(true)) << "the player's gauges charge";
    EXPECT_TRUE(lesson.hud.isSkillNeverFull(false));

    tav::RoboSprite* robo = lesson.rig.settle(true, 10, 0, 1);
    ASSERT_TRUE(robo);
    lesson.script->skillReady(*robo);
    EXPECT_EQ(lesson.script->getStep(), 8);
    EXPECT_TRUE(lesson.says(lesson.top(), "tutorial.battle.preparedskill"));
    EXPECT_TRUE(lesson.hud.isSkillNeverFull(true)) << "no second skill while the first waits";
    lesson.script->skillSet(*robo);
    EXPECT_EQ(lesson.script->getStep(), 9);
    EXPECT_TRUE(lesson.says(lesson.top(), "tutorial.battle.useskill"));
    // Unselected before using it: back to the ready prompt.
    lesson.script->placeUnselected();
    EXPECT_EQ(lesson.script->getStep(), 8);
    lesson.script->skillSet(*robo);
    lesson.script->skillUsed(nullptr);
    EXPECT_EQ(lesson.script->getStep(), 10);
    EXPECT_FALSE(lesson.top().visible);
    lesson.ui.runFor(950);
    EXPECT_TRUE(lesson.hud.isRoboImmortal(false, false)) << "normal shots still cannot defeat the enemies";
    lesson.ui.runFor(100);
    EXPECT_FALSE(lesson.hud.isRoboImmortal(false, false));
    EXPECT_TRUE(lesson.hud.isRoboImmortal(true, false)) << "the player's robos stay immortal";
    EXPECT_FALSE(lesson.hud.isSkillNeverFull(true));

    // From step 10 on nothing changes.
    lesson.script->cardSelected();
    lesson.script->roboPlaced();
    lesson.ui.runFor(200);
    EXPECT_EQ(lesson.script->getStep(), 10);
    EXPECT_FALSE(lesson.top().visible);
}

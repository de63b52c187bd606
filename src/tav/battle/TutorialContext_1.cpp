/*
 * Runs the lesson as a chain of numbered steps that the hooks move along. Steps 0 to 3 cover
 * choosing and placing the first robo, 4 is a pause with the cards blocked, 5 and 6 repeat the
 * choice for a second robo, 7 waits for a skill, 8 and 9 lead through using it and 10 is the end.
 * Each hook tests the step first, and many delayed calls test it again, because the player may
 * have moved on in the meantime.
 */
#include "tav/battle/TutorialContext_1.h"

#include "platform/app/CanvasSize.h"
#include "tav/battle/BattleGameManager.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/battle/field/SectionSprite.h"
#include "tav/common/NativeExtensions.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LocalData.h"
#include "tav/ui/MessageBalloon.h"

#include "tanative/ane/AttributionTrackingConstants.h"

#include "zokr/Zo.h"
#include "zokr/ZoModel.h"

#include <algorithm>

namespace tav {

namespace {

using Track = tanative::AttributionTrackingConstants;

constexpr double CANVAS_W = plat::CanvasSize::width;
constexpr double CANVAS_H = plat::CanvasSize::height;
constexpr double BALLOON_MIN_Y = 140;

bool tutorialMode()
{
    const auto local = DataStorage::getLocalData();
    return local && local->tutorialMode;
}

void place(MessageBalloon& balloon, double x, double y)
{
    balloon.x = x;
    balloon.y = y;
    balloon.setBasePosition(x, y);
}

} // namespace

void TutorialContext_1::setup(BattleGameManager* battle)
{
    TutorialContext::setup(battle);
    if (!manager)
        return;
    // The player's robos stay immortal and the enemy gauges short of full for the whole battle.
    manager->setRoboImmortal(true, true, false);
    manager->setRoboImmortal(false, true, true);
    manager->setSkillNeverFull(true, true);
    manager->setSkillNeverFull(false, true);
    // Cards stay blocked until battleStarted releases them.
    manager->setCardSelectDisabled(true);
}

void TutorialContext_1::instruct(const char* key, double x, double y)
{
    topMessage->changeText(GameSetting::getUIText(key));
    place(*topMessage, x, y);
    topMessage->visible = true;
}

void TutorialContext_1::promptFirstCard(bool soon)
{
    auto prompt = [this] {
        step = 1;
        instruct("tutorial.battle.selectbotcard", CANVAS_W - 580, CANVAS_H - 130);
        if (tutorialMode())
            NativeExtensions::trackEvent(Track::TRACK_TUTORIAL_GUIDE1());
    };
    if (soon) {
        prompt();
        return;
    }
    later(FIRST_PROMPT_DELAY_MS, [this, prompt] {
        // Dropped if the player has reached step 2 during the delay, so the lesson is not thrown
        // back to step 1.
        if (step < 2)
            prompt();
    });
}

void TutorialContext_1::promptNextCard()
{
    // Keeps the delayed call from roboPlaced from pulling the lesson back to step 5 once a skill
    // has taken it to 7 or beyond.
    if (step >= 7)
        return;
    step = 5;
    instruct("tutorial.battle.choosenextrobo", CANVAS_W - 580, CANVAS_H - 130);
}

void TutorialContext_1::promptSkillReady(RoboSprite& robo)
{
    // Kept without ownership, so that placeUnselected can repeat this prompt for the same robo at
    // step 9.
    skillReadyRobo = &robo;
    // The balloon sits 24 above the robo but never higher than 140: a robo at y 200 gives 176, one
    // at y 150 gives 140 instead of 126.
    instruct("tutorial.battle.preparedskill", robo.x + 52, std::max(robo.y - 24, BALLOON_MIN_Y));
    subMessage->visible = false;
    // Only the robo already ready keeps a full gauge.
    manager->setSkillNeverFull(true, true);
    step = 8;
    if (tutorialMode())
        NativeExtensions::trackEvent(Track::TRACK_TUTORIAL_GUIDE3());
}

void TutorialContext_1::battleStarted()
{
    manager->setCardSelectDisabled(false);
    promptFirstCard(false);
}

void TutorialContext_1::cardSelected()
{
    if (step != 0 && step != 1 && step != 3 && step != 5)
        return;
    // The hint about the enemy belongs to the first robo only; at step 5 just the instruction
    // changes.
    if (step <= 3) {
        subMessage->changeText(GameSetting::getUIText("tutorial.battle.enemyhere"));
        place(*subMessage, 264, 308);
        subMessage->visible = true;
        subMessage->affect(zokr::ZoModel::AFFECTION_STRETCH, STRETCH_MS);
    }
    topMessage->visible = false;
    later(BALLOON_DELAY_MS, [this] {
        // The first robo's choice moves to step 2 only after the delay, while the second stays at
        // 5 until a place is selected.
        if (step <= 3)
            step = 2;
        instruct("tutorial.battle.selectbox", CANVAS_W / 2 + 162, 190);
    });
}

void TutorialContext_1::placeSelected(SectionSprite& section, bool drag)
{
    if (step == 2 || step == 5) {
        subMessage->visible = false;
        // Remembered before the step moves on below. From 5 it becomes 6 and the text changes, but
        // if the place is given up during the delay the step is 5 again and the text stays.
        const int32_t at = step;
        later(BALLOON_DELAY_MS, [this, at] {
            if (step != at)
                subMessage->changeText(GameSetting::getUIText("tutorial.battle.attackrate"));
            place(*subMessage, 226, 250);
            subMessage->visible = true;
            subMessage->affect(zokr::ZoModel::AFFECTION_STRETCH, STRETCH_MS);
        });
    }
    if (step == 2 || step == 3 || step == 5 || step == 6) {
        topMessage->visible = false;
        if (step == 2)
            step = 3;
        else if (step == 5)
            step = 6;
        // The position is copied now, so the delayed call does not depend on the section still
        // being there.
        const double x = section.x + 46;
        const double y = std::max(section.y, BALLOON_MIN_Y);
        later(BALLOON_DELAY_MS, [this, drag, x, y] {
            if (step == 3 || step == 6)
                instruct(drag ? "tutorial.battle.droprobo" : "tutorial.battle.tapdecision", x, y);
        });
    }
}

// Takes the lesson back to the last prompt that still applies: 2 or 3 to the first card, 5 or 6 to
// the next card, and 9 to the ready skill.
void TutorialContext_1::placeUnselected()
{
    if (step == 2 || step == 3) {
        clear();
        promptFirstCard(true);
    } else if (step == 5 || step == 6) {
        subMessage->visible = false;
        promptNextCard();
    } else if (step == 9 && skillReadyRobo) {
        promptSkillReady(*skillReadyRobo);
    }
}

void TutorialContext_1::roboPlaced()
{
    // The first robo blocks the cards for a while before the second is asked for; the second, at
    // step 5 or 6, lets the player's gauges fill so that a skill can become ready.
    if (step <= 3) {
        clear();
        step = 4;
        manager->setCardSelectDisabled(true);
        later(CARDS_BLOCKED_MS, [this] {
            manager->setCardSelectDisabled(false);
            promptNextCard();
            if (tutorialMode())
                NativeExtensions::trackEvent(Track::TRACK_TUTORIAL_GUIDE2());
        });
    } else if (step <= 6) {
        step = 7;
        clear();
        manager->setSkillNeverFull(true, false);
    }
}

void TutorialContext_1::skillReady(RoboSprite& robo)
{
    // Only the first ready skill is announced, since the prompt sets step 8 and later calls no
    // longer pass.
    if (step <= 7)
        promptSkillReady(robo);
}

void TutorialContext_1::skillSet(RoboSprite& robo)
{
    if (step > 9)
        return;
    robo.hideSkillNameBalloon();
    instruct("tutorial.battle.useskill", robo.x + 52, std::max(robo.y - 24, BALLOON_MIN_Y));
    step = 9;
}

void TutorialContext_1::skillUsed(RoboSprite*)
{
    if (step > 9)
        return;
    // No hook that tests the step reacts to 10, so the lesson gives no further prompts.
    step = 10;
    topMessage->visible = false;
    later(ENEMY_MORTAL_DELAY_MS, [this] {
        // Only now can the enemy be beaten. The player's gauges may fill again, while the player's
        // immortality and the limit on the enemy gauges stay as setup left them.
        manager->setRoboImmortal(false, false, false);
        manager->setSkillNeverFull(true, false);
    });
}

} // namespace tav

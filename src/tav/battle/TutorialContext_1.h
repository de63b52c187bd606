// The first battle's lesson: pick a card, pick a cell, place the robo, place a second robo, then
// use a skill. The player's robos cannot be destroyed; the enemies only by skills until shortly
// after the lesson's skill; gauges are held short of full while the lesson needs it.
#pragma once

#include "tav/battle/TutorialContext.h"

namespace tav {

class TutorialContext_1 : public TutorialContext {
public:
    static constexpr int32_t FIRST_PROMPT_DELAY_MS = 300;
    static constexpr int32_t BALLOON_DELAY_MS = 100;
    static constexpr int32_t STRETCH_MS = 350;
    static constexpr int32_t CARDS_BLOCKED_MS = 5200;
    static constexpr int32_t ENEMY_MORTAL_DELAY_MS = 1000;

    void setup(BattleGameManager* manager) override;
    void battleStarted() override;
    void cardSelected() override;
    void placeSelected(SectionSprite& section, bool drag) override;
    void placeUnselected() override;
    void roboPlaced() override;
    void skillReady(RoboSprite& robo) override;
    void skillSet(RoboSprite& robo) override;
    void skillUsed(RoboSprite* robo) override;

private:
    void promptFirstCard(bool soon);
    void promptNextCard();
    void promptSkillReady(RoboSprite& robo);
    // The instruction balloon with that text at the point, shown.
    void instruct(const char* key, double x, double y);

    RoboSprite* skillReadyRobo = nullptr;
};

} // namespace tav

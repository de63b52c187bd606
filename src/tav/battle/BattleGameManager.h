// The battle screen as the units of its HUD see it: the hand cards, the status panel, the tutorial
// and the pause dialog receive it when they are set up, and none holds the screen's class. It is
// the battle's session (what the rules call) and its mode view (what the rules show beside the
// field) together with what only the HUD uses: the display groups, the selection, the hand, the
// flow and the tutorial's switches. The battle screen implements it; a battle without a screen is
// a BattleSession only (HeadlessBattle).
//
// What the field reads as places (energy icon, treasure box, the listener of positional sounds)
// are canvas points here: the field core draws nothing and flies its drops to coordinates.
#pragma once

#include "tav/battle/BattleSession.h"
#include "tav/battle/ModeView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {
class DisplayShape;
}

namespace zokr {
class ZoCloud;
class ZoGroup;
}

namespace tav {

class RoboCardSprite;
class RoboSprite;
class TutorialContext;
struct ZoneDef;

class BattleGameManager : public BattleSession, public ModeView {
public:
    // The targeting state of the selected player robo's skill.
    static constexpr int32_t SKILLINDICATOR_NOCONDTION = -3;
    static constexpr int32_t SKILLINDICATOR_NOTARGET = -2;
    static constexpr int32_t SKILLINDICATOR_NONE = 0;
    static constexpr int32_t SKILLINDICATOR_OK = 1;

    using Group = std::shared_ptr<zokr::ZoGroup>;
    using Cards = std::vector<std::shared_ptr<RoboCardSprite>>;

    virtual int32_t getWave() = 0;
    // Always false: the skill chain grows and enemies choose their own targets in every battle.
    virtual bool isMatchBattle() { return false; }
    // The screen keeps no sprite clouds.
    virtual std::shared_ptr<zokr::ZoCloud> getCloud(const std::string& key) { return nullptr; }
    virtual void unselectAll(bool keepCardPos = false) = 0;
    // Whether some hand card's cost is covered by the energy held.
    virtual bool canEnterOneRobo() = 0;
    virtual int32_t getSkillIndicator() = 0;
    virtual void processVictoryResult() = 0;
    virtual void processDefeatResult() = 0;
    // -1 undecided, 0 defeat, 1 victory.
    virtual int32_t getGameResult() = 0;
    virtual void setGameResult(int32_t result) = 0;
    virtual void setGameOver() = 0;
    virtual void showDisconnectedMessage(std::function<void()> callback) { }
    virtual void showCountDown(int32_t count) { }
    virtual void removeCountDown() { }
    virtual void sendFirstRobo() = 0;
    virtual SectionSprite* getSelectedSection() = 0;
    // Replaces the selected cell without any change of what is shown.
    virtual void setSelectedSection(SectionSprite* cell) = 0;
    // The additive surface above the field, cleared at the start of the screen's next update.
    virtual std::shared_ptr<plat::DisplayShape> useBlendAddGraphics() = 0;
    virtual Group getSortableSpriteGroup() = 0;
    virtual Group getCardGroup() = 0;
    virtual Group getEffectGroup() = 0;
    virtual Group getCountTimeGroup() = 0;
    virtual Group getMovieEffectGroup() { return nullptr; }
    // The HUD above the field and the cards: card marks, flames, pop-ups, balloons, item buttons.
    virtual Group getIndicatorGroup() = 0;
    virtual Group getGroundConditionGroup() = 0;
    virtual Group getMarkerGroup() = 0;
    virtual Group getAbilityIconGroup() = 0;
    virtual int32_t getEnergy() = 0;
    // The hand in slot order; callers only read it.
    virtual const Cards& getActiveCards() = 0;
    // The robo with that sequence number, the player's grid searched first; null when none.
    virtual RoboSprite* getRoboBySeqID(int32_t seq);
    // Cell 3 × ix + iy of a grid; null outside 0..8.
    virtual SectionSprite* getSectionByIndex(bool player, int32_t index);
    // Deals the opening hand and starts the battle.
    virtual void startBattle() = 0;
    virtual void giveup() = 0;
    virtual bool isInFinalWave() = 0;
    // The lesson of a campaign with a tutorial; null in every other battle.
    virtual TutorialContext* getTutorial() = 0;
    // The listener of positional sounds: the canvas centre.
    virtual FieldPoint getSoundTarget() { return {568, 320}; }
    virtual std::shared_ptr<ZoneDef> getZoneDef() = 0;
    // End time minus start time, unsigned.
    virtual uint32_t getElapsedTime() = 0;
    virtual void setRoboImmortal(bool player, bool immortal, bool withoutSkill) = 0;
    // Per side: skill gauges stop one point short of full (the tutorial's switch).
    virtual void setSkillNeverFull(bool player, bool flag) = 0;
    // While set, presses on hand cards are ignored.
    virtual void setCardSelectDisabled(bool disabled) = 0;
    // Takes a card out of the hand and re-arms the draw timer.
    virtual void releaseCard(RoboCardSprite& card) = 0;

    ModeView& modeView() override { return *this; }
};

} // namespace tav

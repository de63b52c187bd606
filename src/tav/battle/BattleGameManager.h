// The battle screen as every unit of a battle sees it: the hand cards, the status panel, the mode
// objects, the grid cells, the field robos and the skill moves each receive it when they are set
// up, and none holds the screen's class. The battle screen implements it; HeadlessBattle implements
// it for battles without a screen. The operations keep the interface's declaration order.
//
// What the field reads as places (energy icon, treasure box, the listener of positional sounds)
// are canvas points here: the field core draws nothing and flies its drops to coordinates.
#pragma once

#include "tav/battle/field/FieldEntity.h"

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

class BattleArranger;
class GhostBattleLog;
class RoboCardSprite;
class RoboSprite;
class SectionGroup;
class SectionSprite;
class TutorialContext;
struct GhostBattleData;
struct ZoneDef;

class BattleGameManager {
public:
    // The targeting state of the selected player robo's skill.
    static constexpr int32_t SKILLINDICATOR_NOCONDTION = -3;
    static constexpr int32_t SKILLINDICATOR_NOTARGET = -2;
    static constexpr int32_t SKILLINDICATOR_NONE = 0;
    static constexpr int32_t SKILLINDICATOR_OK = 1;

    using Group = std::shared_ptr<zokr::ZoGroup>;
    using Cards = std::vector<std::shared_ptr<RoboCardSprite>>;

    virtual ~BattleGameManager() = default;

    virtual int32_t getWave() = 0;
    // Always false: the skill chain grows and enemies choose their own targets in every battle.
    virtual bool isMatchBattle() { return false; }
    virtual bool isGhostBattle() = 0;
    virtual bool isRaidBattle() = 0;
    // The screen keeps no sprite clouds.
    virtual std::shared_ptr<zokr::ZoCloud> getCloud(const std::string& key) { return nullptr; }
    // Refreshes the placement marks of the selected card and the selected cell's display.
    virtual void updateUI() = 0;
    virtual void unselectAll(bool keepCardPos = false) = 0;
    virtual void showHurryUp() = 0;
    // Whether some hand card's cost is covered by the energy held.
    virtual bool canEnterOneRobo() = 0;
    virtual int32_t getSkillIndicator() = 0;
    // One depth re-sort of the sortable layer at the end of the current update.
    virtual void requestSort() = 0;
    virtual void processVictoryResult() = 0;
    virtual void processDefeatResult() = 0;
    // -1 while the battle runs and after a give-up.
    virtual int32_t getGameOverTime() = 0;
    // -1 undecided, 0 defeat, 1 victory.
    virtual int32_t getGameResult() = 0;
    virtual void setGameResult(int32_t result) = 0;
    virtual void setGameOver() = 0;
    virtual void showDisconnectedMessage(std::function<void()> callback) { }
    virtual void showCountDown(int32_t count) { }
    virtual void showSkillChain(int32_t num) = 0;
    virtual void removeCountDown() { }
    virtual void sendFirstRobo() = 0;
    virtual SectionSprite* getSelectedSection() = 0;
    // Replaces the selected cell without any change of what is shown.
    virtual void setSelectedSection(SectionSprite* cell) = 0;
    // The additive surface above the field, cleared at the start of the screen's next update.
    virtual std::shared_ptr<plat::DisplayShape> useBlendAddGraphics() = 0;
    virtual SectionGroup& getSectionGroup(bool player) = 0;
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
    // Changes the energy by val, never above the maximum.
    virtual void addEnergy(int32_t val, bool noPopup = false) = 0;
    // Where energy and reward drops fly to: the global centres of the energy panel's icon and of
    // the treasure box.
    virtual FieldPoint getEnergyIcon() = 0;
    virtual FieldPoint getTreasureBox() = 0;
    virtual void increaseTreasureBox() = 0;
    virtual int32_t getEnergy() = 0;
    // The hand in slot order; callers only read it.
    virtual const Cards& getActiveCards() = 0;
    // The robo with that sequence number, the player's grid searched first; null when none.
    virtual RoboSprite* getRoboBySeqID(int32_t seq);
    // Cell 3 × ix + iy of a grid; null outside 0..8.
    virtual SectionSprite* getSectionByIndex(bool player, int32_t index);
    virtual BattleArranger& getArranger() = 0;
    virtual SectionGroup& getEnemyGroup(const SectionGroup& group) = 0;
    // Deals the opening hand and starts the battle.
    virtual void startBattle() = 0;
    virtual void roboAppeared(SectionSprite& cell) = 0;
    virtual void roboDisappeared(SectionSprite& cell) = 0;
    virtual void updateWave(int32_t count, int32_t total, bool showLabel = true) = 0;
    virtual void giveup() = 0;
    virtual bool isInFinalWave() = 0;
    // The lesson of a campaign with a tutorial; null in every other battle.
    virtual TutorialContext* getTutorial() = 0;
    // The listener of positional sounds: the canvas centre.
    virtual FieldPoint getSoundTarget() { return {568, 320}; }
    virtual std::shared_ptr<ZoneDef> getZoneDef() = 0;
    virtual void setWaveStartedTime(int32_t ms) = 0;
    // End time minus start time, unsigned.
    virtual uint32_t getElapsedTime() = 0;
    virtual std::shared_ptr<GhostBattleData> createGhostBattleData(GhostBattleLog& log) = 0;
    virtual void cleanupOnBattleResult() = 0;
    virtual void setRoboImmortal(bool player, bool immortal, bool withoutSkill) = 0;
    // Per side: damage may not bring a robo below its floor (the tutorial's switch).
    virtual bool isRoboImmortal(bool player, bool skillDamage) = 0;
    virtual void setSkillNeverFull(bool player, bool flag) = 0;
    // Per side: skill gauges stop one point short of full (the tutorial's switch).
    virtual bool isSkillNeverFull(bool player) = 0;
    // While set, presses on hand cards are ignored.
    virtual void setCardSelectDisabled(bool disabled) = 0;
    // Takes a card out of the hand and re-arms the draw timer.
    virtual void releaseCard(RoboCardSprite& card) = 0;
    // A lost-card notice for a card of the recorded opponent: 0 sacrificed, 1 destroyed.
    virtual void pushLostCardId(int32_t type, int32_t roboId) = 0;
    // The campaign stage's ground condition, which the cells set up; -1 outside campaign stages.
    virtual int32_t getGroundConditionId() { return -1; }
};

} // namespace tav

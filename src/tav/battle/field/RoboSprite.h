// One robo on the battle field: where it stands and moves, and its behaviour, a state machine of
// 24 states driven once a frame. It enters its cell, aims, idles for its reload, fires volleys,
// readies and uses its skill, is knocked about, dies, escapes, or runs off after its side won.
// Its numbers live in its RoboModel; what is drawn or heard of it goes to the field's view.
#pragma once

#include "platform/app/CanvasSize.h"
#include "tav/battle/field/FieldEntity.h"
#include "tav/battle/field/FieldView.h"
#include "tav/battle/field/SectionList.h"
#include "tav/battle/field/SkillMoveTable.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tav {

class BattleArranger;
class BattleField;
class BattleSession;
class RoboDropSprite;
class RoboModel;
class SectionGroup;
class SectionSprite;
struct AbilityDef;
struct SacrificeCardSet;

class RoboSprite : public FieldEntity {
public:
    static constexpr uint32_t STATEMASK_ALIVE = 0x100;
    static constexpr uint32_t STATEMASK_ACTABLE = 0x400;
    static constexpr uint32_t STATEMASK_SKILL_TARGETABLE = 0x800;
    // Set in the state of a robo waiting to overcome and in the seven displacing knockbacks.
    static constexpr uint32_t STATEMASK_WAIT_OVERCOME = 0x10;

    static constexpr uint32_t STATE_NONE = 0;
    static constexpr uint32_t STATE_MOVEON = 1;
    static constexpr uint32_t STATE_CRASH = 2;
    static constexpr uint32_t STATE_IDLE = 3331;
    static constexpr uint32_t STATE_SHOOT = 3332;
    static constexpr uint32_t STATE_SKILL = 261;
    static constexpr uint32_t STATE_JUMPHOMING = 262;
    static constexpr uint32_t STATE_WALKHOMING = 263;
    static constexpr uint32_t STATE_DASHHOMING = 264;
    static constexpr uint32_t STATE_DAMAGED = 2313;
    static constexpr uint32_t STATE_KNOCKBACK = 266;
    static constexpr uint32_t STATE_OVERCOME = 11;
    static constexpr uint32_t STATE_SHOOT_READY = 3340;
    static constexpr uint32_t STATE_PSYCH = 3341;
    static constexpr uint32_t STATE_SKILL_READY = 3342;
    static constexpr uint32_t STATE_ESCAPE = 15;
    static constexpr uint32_t STATE_WAIT_OVERCOME = 16;
    static constexpr uint32_t STATE_KNOCKBACK_FRONT = 273;
    static constexpr uint32_t STATE_KNOCKBACK_RIGHT = 274;
    static constexpr uint32_t STATE_KNOCKBACK_LEFT = 275;
    static constexpr uint32_t STATE_KNOCKBACK_MOST_REAR = 276;
    static constexpr uint32_t STATE_KNOCKBACK_MOST_FRONT = 277;
    static constexpr uint32_t STATE_KNOCKBACK_MOST_RIGHT = 278;
    static constexpr uint32_t STATE_KNOCKBACK_MOST_LEFT = 279;

    static constexpr int32_t SKILLREADY_NONE = -1;
    static constexpr int32_t SKILLREADY_JUST_FULL = 0;
    static constexpr int32_t SKILLREADY_ALREADY = 1;

    static constexpr int32_t DAMAGED_EFFECT_NONE = -1;
    static constexpr int32_t DAMAGED_EFFECT_NORMAL = 0;
    static constexpr int32_t DAMAGED_EFFECT_FATAL = 1;
    static constexpr int32_t DAMAGED_EFFECT_GROUND = 2;

    // Percent of volley and lane-bingo gauge gains by the number of robos on the robo's grid.
    static constexpr std::array<int32_t, 9> numSpRates = {150, 140, 130, 120, 110, 100, 90, 80, 70};
    static constexpr std::array<int32_t, 7> popupOffsets = {0, 14, 4, 18, 2, 10, 6};

    static constexpr double SMALL_WIDTH = 160;
    static constexpr double SMALL_HEIGHT = 128;
    static constexpr double LARGE_WIDTH = 240;
    static constexpr double LARGE_HEIGHT = 192;
    static constexpr double CANVAS_WIDTH = plat::CanvasSize::width;
    static constexpr double CANVAS_HEIGHT = plat::CanvasSize::height;
    // A new robo starts this far beside its cell, on its own side of the field.
    static constexpr double PLACED_DISTANCE = 680;
    static constexpr int32_t RESERVATION_LIMIT = 5000;
    static constexpr int32_t PERIOD = 2000;
    static constexpr int32_t CRASH_WATCHDOG = 10000;
    // Damage and heal numbers show this long after the hit, at least POPUP_SPACING apart, and a
    // plain one is dropped when the last one accepted is due more than POPUP_BACKLOG from now; a
    // heavy hit's number waits at most POPUP_FATAL_WAIT.
    static constexpr int32_t POPUP_DELAY = 300;
    static constexpr int32_t POPUP_SPACING = 200;
    static constexpr int32_t POPUP_BACKLOG = 800;
    static constexpr int32_t POPUP_FATAL_WAIT = 160;
    // A notice balloon grows, stays 1200 ms, then shrinks for 500 ms.
    static constexpr int32_t NOTICE_SHOWN_MS = 1700;
    // homingReturn: how far from its cell's centre a robo counts as standing at home.
    static constexpr double HOMING_LIMIT = 20;
    // Shoot-loop variants probed on the armature beyond "shoot_loop" itself.
    static constexpr size_t MAX_SHOOT_LOOPS = 9;

    // Builds the robo on its cell, joins the field and starts its entrance.
    static std::shared_ptr<RoboSprite> create(std::shared_ptr<RoboModel> model, SectionSprite& section,
                                              BattleSession& manager);
    RoboSprite(std::shared_ptr<RoboModel> model, SectionSprite& section, BattleSession& manager);
    // Keeps room for ROBOS_READY more robos and as many drops ready on the calling thread.
    static void keepReady();
    static constexpr size_t ROBOS_READY = 18;
    ~RoboSprite() override;

    // The guarded per-frame driver.
    void update() override;
    int32_t sortIndex() const override;
    void dispose() override;

    // Requests a state; its clock starts `interval` ms from now (a negative interval counts as 0).
    void changeState(uint32_t next, int64_t interval = 0, int32_t param = 0);
    void placed();
    void forwardOvercome();
    SectionSprite& getSection() const { return *section_; }
    void setSection(SectionSprite& cell);
    bool playerSide() const;
    void setHp(int32_t hp);
    void setSp(double sp);

    // ---- state tests ----

    bool isStateAlive() const { return (state & STATEMASK_ALIVE) != 0; }
    bool isStateActable() const { return (state & STATEMASK_ACTABLE) != 0; }
    bool isStateSkillTargetable() const { return (state & STATEMASK_SKILL_TARGETABLE) != 0; }
    bool isStateNotSkillTargetable() const { return !isStateSkillTargetable(); }
    bool isStateSkillAndNotWaiting() const { return state == STATE_SKILL && stateWaitingTime == 0; }
    bool isStateCounter() const { return isWaitingCounter || doCounter; }
    bool isSkillStateOrReserving() const { return state == STATE_SKILL || skillReservingTime >= 0; }

    // ---- skill targets, orders and counters ----

    void setSkillTarget(SectionSprite* cell);
    void addSkillTarget(SectionSprite* cell);
    void removeSkillTarget(SectionSprite* cell);
    void switchFrontSkillTarget(SectionSprite* cell);
    void clearSkillTargets();
    // The first target, or the cell of a robo covering it on the other grid.
    SectionSprite* getSkillTarget();
    bool containsSkillTarget(const SectionSprite* cell) const;
    bool hasSkillTarget() const { return !skillTargets.empty(); }
    bool isSkillTargetLost();
    bool canStartSkill();
    void checkCounter(SectionSprite& attacker);
    // The battle mode's useRoboSkill with this robo and the target.
    bool useSkill(SectionSprite& target);
    bool checkSacrifice();
    int32_t getSacrificeType() const;
    int32_t getSacrificeNum() const;
    void setSacrificeCards(std::shared_ptr<SacrificeCardSet> cards) { sacrificeCardMap = std::move(cards); }
    const std::shared_ptr<SacrificeCardSet>& getSacrificeCards() const { return sacrificeCardMap; }
    bool isSkillReady() const { return skillReady == SKILLREADY_ALREADY; }

    // ---- time stop, guard, home ----

    void stopTime(uint32_t endTime);
    bool isTimeStopped() const;
    bool isGuarded(const SectionSprite* attacker = nullptr) const;
    bool isInHomePos(int32_t diff = 1) const;
    // Where the robo stands at home: the top-left corner that centres it on its cell.
    FieldPoint homePosition() const;

    // ---- volleys ----

    int32_t calcReload();
    bool isLargeRobo() const;
    int32_t getWeaponRangeType() const;
    // Where an impact effect goes on a hit robo, with the jitter of the view's random stream.
    static FieldPoint calcImpactEffectPos(const RoboSprite& target, double jitterX, double jitterY);

    // ---- targets (volleys aim at `target`) ----

    SectionSprite* chooseTarget();
    void setTarget(SectionSprite* cell, bool force = false);
    SectionSprite* getTarget() const { return target; }
    bool hasTarget() const;
    // The cell of a robo with cover in front of `cell` in its lane; the frontmost wins.
    SectionSprite* getCoveringRobo(SectionSprite& cell);

    // ---- damage, healing, gauge ----

    void damaged(double value, int32_t effect = DAMAGED_EFFECT_NONE, bool isSkill = false);
    bool repair(uint32_t value, int32_t effect = 0);
    void addSp(double value, bool charge = false);
    // One skill hit on a cell (the skill target when null): the damage dealt. A power of 0 or more
    // is used as given; otherwise the skill's power at the cell's rate, times rate / 100 when a
    // rate of 0 or more is given.
    int32_t applyDamageForSkillTarget(SectionSprite* target = nullptr, int32_t power = -1, bool neverRemove = false,
                                      int32_t rate = -1, bool kbDisabled = false);
    void processKnockback(RoboSprite& victim, SectionSprite& target);
    // The exploding skill on its target, with its splash.
    void damageForSkillTarget();
    void damageFor(SectionSprite* skillTarget);
    // Heals the robo of a cell with the heal effect; the cell leaves this robo's skill targets.
    void repaired(SectionSprite* target, uint32_t value);
    // A gauge gift from the charge skill of the robo on `skillUser`.
    void charged(SectionSprite& skillUser, uint32_t value);
    void popupDamage(uint32_t value, bool fatal, bool repair = false, bool avoid = false);
    void generateGuardEffect();
    // The energy-supply skill: a supply flies to the energy panel and pays the skill's power there.
    void supplyEnergy();

    // ---- abilities ----

    // Gives the current skill's abilities to the robos of the cells, by target, phase, chance,
    // group and extent.
    void applyAbilities(SectionSprite& cell, int32_t phase = -1);
    void applyAbilities(std::span<SectionSprite* const> cells, int32_t phase = -1);
    bool hasAbilityPhase(int32_t phase) const;
    void addModifierEffect(const AbilityDef& ability);
    void addModifierCountTime(const AbilityDef& ability);
    void addGroundDamageEffect(int32_t color);
    void removeGroundDamageEffect();
    // The abilities on a cell or cells as given; without one, on the cells the skill's extent
    // spans around the skill target.
    void applyAbilitiesForSkillTarget(SectionSprite* target = nullptr, bool usePosition = false, int32_t phase = -1);
    void applyAbilitiesForSkillTarget(std::span<SectionSprite* const> targets, int32_t phase = -1);
    // The same around a cell the caller kept, after the skill-target list has let go of it.
    void applyAbilitiesAround(SectionSprite* target, bool usePosition = false);
    void setGroupAbility(const std::shared_ptr<const AbilityDef>& ability);
    void clearGroupAbility();
    // One ability drawn per group; with the skill's `useSameGroupAbility` the first draw of a
    // phase holds for the rest of the skill use.
    const std::vector<std::shared_ptr<const AbilityDef>>& chooseGroupAbilities(int32_t phase);
    void saveChoosenAbilities(int32_t phase, const std::vector<std::shared_ptr<const AbilityDef>>& list);
    bool existsChoosenAbilities(int32_t phase) const;
    void loadChoosenAbilities(int32_t phase, std::vector<std::shared_ptr<const AbilityDef>>& list) const;
    void clearChoosenAbilities();

    // ---- skill effects on target cells ----

    // The living robos of the own grid at or below the skill's HP percent, in index order.
    SectionList getRestorableRobos();
    void repairForSkillTarget();
    void chargeForSkillTarget();
    bool summonForSkillTarget(SectionSprite* target = nullptr);
    void replaceBoth(SectionSprite& me, SectionSprite& opp, bool force, bool isSkill = false);
    void replaceForSkillTarget();
    void disturbForSkillTarget();
    void playSkillSound();
    void playSkillExtendedSound();
    void playChargeSound();

    // ---- the steps the skill moves share ----

    void affectPlayer();
    void destroyCards();
    void generateSkillImpactSprite(RoboSprite& target);
    void generateSkillMuzzleSprite(std::string_view muzzle, int32_t muzzleBoneIndex = 2);
    // Home by a jump, a dash or a walk, as the robo stands to its cell, `interval` ms from now.
    void homingReturn(int64_t interval = 0);
    void playFireVoice();
    void sort();
    // The target and the cells an entangling strike of that extent reaches around it.
    SectionList getEntangleSkillTargets(int32_t extent, SectionSprite& target);
    static uint32_t getBitFlagFromSections(const SectionList& cells);
    void setConcentratedSections(uint32_t f) { concentratedSections = f; }
    void removeConcentratedSections(uint32_t f);
    void finishConcentratedEffect();
    void showConcentratedEffect();
    void setProvokeOpponentSections(uint32_t f) { provokeOpponentSections = f; }
    void removeProvokeOpponentSections(uint32_t f);
    void finishProvokeEffect();
    void showProvokeEffect();

    // ---- overlays and balloons ----

    void showSmoke();
    void hideSmoke();
    void showSkillReady();
    void hideSkillReady();
    void hideAtGameOver();
    void hideAtEscape();
    void popupNoTargetBalloon();
    // A "cannot use" notice with the UI text of the key.
    void popupCanNotUseBalloon(std::string_view message);
    void showSkillNameBalloon();
    void hideSkillNameBalloon(bool anime = false);
    void showTargetMarker(bool force);
    // The marker from this robo to the cell, or to its best skill target without one.
    void showSkillTargetMarker(SectionSprite* skillTarget);

    // ---- what the states and skill moves are built from ----

    // Runs f after the state function once game time has passed now + interval; dropped by every
    // state change. A negative interval is due at once.
    void addStateCallback(int64_t interval, std::function<void()> f);
    void clearStateCallback();
    // Runs the due callbacks, or with `force` every callback; true when one ran.
    bool callStateCallback(bool force);
    static bool isPassed(int32_t border, int32_t currentTime, int32_t lastTime)
    {
        return currentTime >= border && border > lastTime;
    }
    void becomeFloating(bool b, double fadeOutMs = 250, double fadeInMs = 300);
    // The crash: drops released, the effect, and 1100 ms later the callback, the drops' flight, the
    // end state and the robo's removal.
    void processStateCrash(std::string_view animeLabel, std::string_view effectName, std::function<void()> callback = {});
    void waitForState();
    bool playAnime(std::string_view label, double speed = -1, std::string_view next = {});
    // The first label the armature has.
    void playAnimeEither(std::string_view label, std::string_view fallback, double speed = -1);
    BattleField& field() const;
    FieldView& view() const;
    BattleSession& manager() const { return *manager_; }
    BattleArranger& arranger() const;
    SectionGroup& ownGroup() const;
    SectionGroup& opposingGroup() const;

    std::shared_ptr<RoboModel> model;
    uint32_t state = STATE_NONE;
    uint32_t stateTime = 0;
    bool stateChanged = false;
    int32_t stateParam = 0;
    int32_t lastElapsed = 0;
    int32_t stateWaitingTime = 0;
    const SkillMove* skillStateFunc = nullptr;
    int32_t skillReady = SKILLREADY_NONE;
    std::vector<SectionSprite*> skillTargets;
    // The cells a skill move took at its start, for its later steps (the steps' callbacks then
    // carry only the robo and stay small enough to allocate nothing).
    SectionList moveCells;
    // -1 without a reservation, else the game time at which a player's skill order was reserved.
    int64_t skillReservingTime = -1;
    int32_t skillTargetHit = -1;
    bool isWaitingCounter = false;
    bool doCounter = false;
    std::shared_ptr<SacrificeCardSet> sacrificeCardMap;
    // 0 without a time stop, else the game time at which it ends.
    uint32_t timeStoppedTime = 0;
    uint32_t nextPeriodTime = 0;
    bool waitForCrash = false;
    // -1 no flinch pending, 0 a hit asks for one, else the game time before which none starts.
    int64_t knockedDamageTime = -1;
    bool jumpAfterSlash = false;
    bool jumpHomingToRight = false;
    bool floating = false;
    bool summoned = false;
    SectionSprite* target = nullptr;
    bool forceTarget = false;
    int32_t idleEndTime = 0;
    int32_t repeatCount = 0;
    int32_t shootAnimeIndex = 0;
    int32_t shootAnimeLength = 1;
    // The fraction of damage not yet taken off the HP.
    double damageCarryOver = 0;
    // Cells of the own grid firing at this robo's concentrate target, and cells it provokes.
    uint32_t concentratedSections = 0;
    uint32_t provokeOpponentSections = 0;
    bool animeSuspended = false;
    bool skillNameBalloonShown = false;
    // The sequence number a summoned robo takes; -1 gives a fresh one.
    int32_t summonRoboSeq = -1;
    // Game time at which the last damage or heal number was due to show.
    uint32_t lastDamagePopupTime = 0;
    std::shared_ptr<RoboDropSprite> dropEnergySprite;
    std::shared_ptr<RoboDropSprite> dropRewardSprite;

private:
    using StateFunc = void (RoboSprite::*)(int32_t currentTime, int32_t lastTime);
    enum class SkillStart { Begun, Waiting, Abandoned };

    void processUpdate();
    void startCrash();
    void updatePeriod();
    SkillStart startSkill();
    void endTimeStop();
    void reportError(const std::string& text);
    void setAnimeSuspended(bool suspended);
    void showTimeStopEffect();
    void dashHomeWithoutMove(const std::string& reason);
    bool isSkillTargeted() const;
    SectionSprite* getCandidateSection();
    bool isChoosableSection(SectionSprite& cell) const;
    void damageForTarget();
    void showPopup(uint32_t value, bool fatal, bool repair, bool avoid);
    void giveAbility(RoboSprite& receiver, const std::shared_ptr<const AbilityDef>& ability);
    void applyTargetableAbilities(std::span<SectionSprite* const> cells, int32_t phase);
    void applyToAll(const std::shared_ptr<const AbilityDef>& ability, std::span<SectionSprite* const> cells,
                    bool roll);
    bool passesChance(const AbilityDef& ability);
    // The heal and charge amount: the skill's power at the skill target's rate, 0 for a rate below 0.
    uint32_t supportAmount(SectionSprite& skillTarget);
    bool knockbackTo(RoboSprite& victim, SectionSprite& from, SectionSprite* to, uint32_t state, int32_t param = 0);
    void playRobosSound(std::string& made, const std::string& name);
    void hitScheduled();
    void stateShootNext();
    double shootingSpeedRate() const;
    void followPathHome(double speed);
    void knockbackMotion(double x1, double y1, double speed1, double x2, double y2, double speed2);
    void mostKnockback(bool rear, bool front, bool right);
    void createDrops();

    void stateNone(int32_t, int32_t) { }
    void stateMoveon(int32_t currentTime, int32_t lastTime);
    void statePsych(int32_t currentTime, int32_t lastTime);
    void stateSkillReady(int32_t currentTime, int32_t lastTime);
    void stateSkill(int32_t currentTime, int32_t lastTime);
    void stateIdle(int32_t currentTime, int32_t lastTime);
    void stateShootReady(int32_t currentTime, int32_t lastTime);
    void stateShoot(int32_t currentTime, int32_t lastTime);
    void stateJumpHoming(int32_t currentTime, int32_t lastTime);
    void stateWalkHoming(int32_t currentTime, int32_t lastTime);
    void stateDashHoming(int32_t currentTime, int32_t lastTime);
    void stateDamaged(int32_t currentTime, int32_t lastTime);
    void stateKnockback(int32_t currentTime, int32_t lastTime);
    void stateKnockbackFront(int32_t currentTime, int32_t lastTime);
    void stateKnockbackRight(int32_t currentTime, int32_t lastTime);
    void stateKnockbackLeft(int32_t currentTime, int32_t lastTime);
    void stateKnockbackMostRear(int32_t currentTime, int32_t lastTime);
    void stateKnockbackMostFront(int32_t currentTime, int32_t lastTime);
    void stateKnockbackMostRight(int32_t currentTime, int32_t lastTime);
    void stateKnockbackMostLeft(int32_t currentTime, int32_t lastTime);
    void stateOvercome(int32_t currentTime, int32_t lastTime);
    void stateWaitOvercome(int32_t currentTime, int32_t lastTime);
    void stateCrash(int32_t currentTime, int32_t lastTime);
    void stateEscape(int32_t currentTime, int32_t lastTime);

    static const std::array<StateFunc, 256>& stateFuncs();

    SectionSprite* section_;
    BattleSession* manager_;
    // Whether the entrance runs by a fade-in rather than along a path.
    bool enteringByFade_ = false;
    bool overcomeRunning_ = false;
    std::function<void()> crashCallback_;
    struct StateCallback {
        uint32_t due;
        std::function<void()> fn;
        bool done;
    };
    std::vector<StateCallback> stateCallbackList_;
    // Bumped by every clear, so a pass notices that a callback changed the state.
    uint32_t callbackGeneration_ = 0;
    // The choices made under `useSameGroupAbility`, one entry per phase and group, in the order
    // made; an entry without an ability marks a phase as chosen (its choice may be empty). A flat
    // list, so that clearing it at the end of a skill keeps its room for the next.
    struct SavedChoice {
        int32_t phase;
        int32_t group;
        std::shared_ptr<const AbilityDef> ability;
    };
    std::vector<SavedChoice> savedChoosenAbilities_;
    // The robo's skill sounds are made once, from the first skill that has one.
    std::string skillSound_;
    std::string skillExtendedSound_;
    bool hasGroundDamageEffect_ = false;
    bool concentratedEffectShown_ = false;
    bool provokeEffectShown_ = false;
    // Game times until which a notice balloon is on screen.
    uint32_t noTargetBalloonUntil_ = 0;
    uint32_t canNotUseBalloonUntil_ = 0;
    bool noTargetBalloonShown_ = false;
    bool canNotUseBalloonShown_ = false;
};

} // namespace tav

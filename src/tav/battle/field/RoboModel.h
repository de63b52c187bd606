// The numbers of one robo in a battle, without graphics: its definitions, levels and bonuses, HP
// and skill gauge, the cost, HP, weapon and skill formulas, the rotation of its skills, its status
// modifiers, the escape timer of an escaping enemy and what it drops. The static formulas serve
// cards that are not on the field.
#pragma once

#include "tav/battle/field/BlockPool.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tav {

class BattleArranger;
class BattleClock;
class RaidBattleInfoWrapper;
class ReinforcedRoboWrapper;
class StatusModifier;
struct AbilityDef;
struct BattleRoboData;
struct RoboDef;
struct SkillDef;
struct WeaponDef;

class RoboModel {
public:
    // The next free sequence number; never reset while the program runs.
    static inline int32_t seqCounter = 0;
    // The share of the gauge full at entry by combine count 0 to 5 (more counts as 5).
    static constexpr std::array<double, 6> initialSpRates = {0, 0.25, 0.5, 0.6, 0.7, 0.8};
    // The skill power bonus by chain count 0 to 9 (more counts as 9).
    static constexpr std::array<double, 10> chainPowerRate = {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9};

    // With a robo id above 0 the model is set up at once with every other setup argument at its
    // default.
    RoboModel(BattleArranger* arranger, uint32_t costLimit, int32_t roboId = 0, int32_t combineNum = 0,
              std::shared_ptr<const RaidBattleInfoWrapper> raidInfo = nullptr, double raidPowerRate = 0);
    ~RoboModel();
    RoboModel(const RoboModel&) = delete;
    // A model (with the constructor's arguments) in the blocks the thread keeps for the models of
    // its battles, so that a robo entering mid-battle takes none from the heap.
    template <class... Args> static std::shared_ptr<RoboModel> make(Args&&... args)
    {
        return std::allocate_shared<RoboModel>(BlockPoolAllocator<RoboModel, blocks>(), std::forward<Args>(args)...);
    }
    // Keeps room for MODELS_READY more models ready on the calling thread.
    static void keepReady();
    static constexpr size_t MODELS_READY = 18;
    static BlockPool& blocks();
    RoboModel& operator=(const RoboModel&) = delete;

    // A negative seq takes the next sequence number; a cost rate below 0 means 100; HP is
    // directHp when above 0. Throws when the settings lack the robo, its weapon or its skill.
    void setup(int32_t roboId, int32_t combineNum, int32_t costRate = -1, int32_t skillIndex = 0, int32_t seq = -1,
               int32_t hpLevel = 0, int32_t atkLevel = 0, int32_t directHp = 0, int32_t grade = 0,
               int32_t deckPowerRate = 0, int32_t deckHpRate = 0, int32_t escapeId = -1, int32_t escapeSeconds = 0,
               bool player = false);
    void setupFromBattleRoboData(const BattleRoboData& data, int32_t seq = -1, int32_t deckPowerRate = 0,
                                 int32_t deckHpRate = 0, bool player = false);
    // The skill index a scripted enemy's list selects: its one element, else 0.
    static int32_t skillIndexOf(const std::optional<std::vector<int32_t>>& skillIndices);

    // ---- formulas ----

    static int32_t getRoboCost(const RoboDef& def, int32_t combineNum, uint32_t costLimit, uint32_t costRate);
    static int32_t getRoboMaxHp(const RoboDef& def, int32_t combineNum, uint32_t costLimit, int32_t hpLevel = 0,
                                int32_t grade = 0, int32_t bonusHpRate = 0, bool player = false,
                                const RaidBattleInfoWrapper* raidInfo = nullptr);
    static double getRoboWeaponPower(const RoboDef& def, int32_t combineNum, uint32_t costLimit, int32_t atkLevel = 0,
                                     int32_t grade = 0, int32_t bonusPowerRate = 0, int32_t balancedAttackBase = 0,
                                     double balancedAttackRate = 0, bool player = false,
                                     const RaidBattleInfoWrapper* raidInfo = nullptr, double raidPowerRate = 0);
    // One shot before modifiers: the power spread over the volley cycle, shared by its shots.
    static double getRoboWeaponDamage(const RoboDef& def, const WeaponDef& weapon, int32_t combineNum,
                                      uint32_t costLimit, int32_t atkLevel = 0, int32_t grade = 0,
                                      int32_t bonusPowerRate = 0, int32_t balancedAttackBase = 0,
                                      double balancedAttackRate = 0, bool player = false,
                                      const RaidBattleInfoWrapper* raidInfo = nullptr, double raidPowerRate = 0);
    static int32_t getRoboWeaponReload(const WeaponDef& weapon, int32_t combineNum);
    static int32_t getRoboWeaponReloadWithInterval(const WeaponDef& weapon, int32_t combineNum);

    int32_t getCost() const;
    int32_t getCostOriginal() const;
    int32_t getMaxHp() const;
    int32_t getHpRate() const;
    double getWeaponPower() const;
    // One normal shot with the power-up modifiers applied; never below 0.
    double getWeaponDamage() const;
    int32_t getWeaponReload() const;
    int32_t getSkillPower() const;
    int32_t getSkillDamage(int32_t power, int32_t opponentCombineNum) const { return power; }
    bool isLargeRobo() const;
    bool isAirRobo() const;
    int32_t getBlurLevel() const;
    int32_t getInitSpRate() const;
    int32_t getChargeSpRate() const;
    bool isSupporter() const { return supporter_; }
    void setImmortal(bool flag, int32_t hp = 1);
    bool isImmortal() const { return immortal_; }
    // Chooses the next skill when a skill ends; true when the skill was chosen anew.
    bool skillFinished();
    bool isEscapeRobo() const { return escapeId >= 0; }
    void doEscape();
    bool existsDropReward() const { return dropReward > 0; }
    // Per frame while the robo lives: modifier timers and ticks, the escape timer.
    void update();
    int32_t getSkillIndex() const { return skillIndex_; }
    // "[RoboModel] seq - id - name", the form of error reports.
    std::string toString() const;

    // ---- status modifiers ----

    void addStatusModifier(std::shared_ptr<const AbilityDef> ability);
    void removeStatusModifierType(int32_t type);
    void removeGroundStatusModifier();
    int32_t sumStatusModifier(int32_t id, int32_t flag = 0) const;
    // The most negative plus the most positive value; zeros count for nothing.
    int32_t sumPolesStatusModifier(int32_t id, int32_t flag = 0) const;
    // The sum, or the poles sum under rule flag 4.
    int32_t totalStatusModifier(int32_t id, int32_t flag = 0) const;
    bool applyStatusModifier(int32_t id, int32_t flag = 0) const;
    bool manageLowerStatusModifier(int32_t id, int32_t flag = 0);
    bool manageHigherStatusModifier(int32_t id, int32_t flag = 0);
    bool existsStatusModifierEfx(int32_t efxId) const;
    // Rule flag 4 as this frame's update read it, for the modifiers it runs.
    bool polesRule() const { return poles_; }

    int32_t seqNo = -1;
    BattleArranger* arranger = nullptr;
    // The battle clock, bound when the robo enters the field.
    const BattleClock* clock = nullptr;
    int32_t roboId = 0;
    int32_t combineNum = 0;
    int32_t blurLevel = 0;
    uint32_t costRate = 100;
    bool player = false;
    int32_t playerBalancedAttackBase = 0;
    double playerBalancedAttackRate = 0;
    int32_t hpLevel = 0;
    int32_t atkLevel = 0;
    int32_t evoGrade = 0;
    int32_t hp = 0;
    double sp = 0;
    int32_t chainNum = 0;
    std::shared_ptr<const RoboDef> def;
    std::shared_ptr<const WeaponDef> weapondef;
    std::shared_ptr<const SkillDef> skilldef;
    std::shared_ptr<const ReinforcedRoboWrapper> reinforcedRoboWrapper;
    int32_t dropEnergy = -1;
    int32_t dropReward = 0;
    std::shared_ptr<const RoboDef> rsrcDef;
    int32_t escapeId = -1;
    int32_t escapeTime = 0;
    bool escaped = false;
    int32_t immortalHp = 1;
    std::string introSpeech;
    std::vector<std::shared_ptr<StatusModifier>> modifier;

private:
    // Loads the skill at an index of the definition's list; an index outside it means 0.
    void selectSkill(int32_t index);
    int32_t bonusPowerRate() const;
    int32_t bonusHpRate() const;

    int32_t skillIndex_ = 0;
    int32_t deckPowerRate_ = 0;
    int32_t deckHpRate_ = 0;
    bool supporter_ = false;
    uint32_t costLimit_ = 0;
    std::shared_ptr<const RaidBattleInfoWrapper> raidInfo_;
    double raidPowerRate_ = 0;
    bool immortal_ = false;
    bool poles_ = false;
    // While update() walks the modifiers, those taken off meanwhile are kept here until it ends.
    void retire(const std::shared_ptr<StatusModifier>& m);
    bool updating_ = false;
    std::vector<std::shared_ptr<StatusModifier>> retired_;
};

} // namespace tav

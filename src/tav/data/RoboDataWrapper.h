// The game rules of one owned robo: level and experience with the level caps of its grade, combine
// experience and price, evolution by material or duplicate, grade evolution, sell price, hit
// points and attack, skill and weapon texts. Changes go straight into the shared record.
#pragma once

#include "tav/data/compati/ExperienceDef.h"
#include "tav/data/compati/RoboData.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/SkillDef.h"
#include "tav/data/compati/WeaponDef.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tav {

class RoboDataWrapper {
public:
    // The record's robo id must name a robo definition; the definitions are read once, here.
    explicit RoboDataWrapper(std::shared_ptr<RoboData> record);

    // The experience spent from level 1 to reach `level`.
    static int32_t getTotalExp(int32_t experienceType, int32_t level);
    // A copy through the record's own write and read.
    static std::shared_ptr<RoboData> clone(const RoboData& record);
    static int32_t getMaxEvolution() { return RoboDef::MAX_EVOLUTION_LIMIT; }
    static uint32_t getRangeColor(int32_t rangeType);

    int32_t roboId() const { return data->roboId; }
    int32_t uniqueKey() const { return data->uniqueKey; }
    const std::string& name() const { return def->name; }
    int32_t rsrc() const { return def->rsrc >= 0 ? def->rsrc : def->id; }

    void addExp(uint32_t amount);
    // With addexp the level that much more experience would reach (the record is left alone).
    int32_t getLevel(uint32_t addexp = 0, bool evo = false) const;
    int32_t getExpRate(uint32_t addexp = 0, bool evo = false) const;
    bool isMaxLevel() const { return getLevel() >= getMaxLevel(); }
    // The cap of the current grade; with evo, of the next one.
    int32_t getMaxLevel(bool evo = false) const;
    bool isRealMaxLevel() const { return getLevel() >= getRealMaxLevel(); }
    int32_t getRealMaxLevel() const;
    int32_t getGradeMaxLevel(int32_t grade) const;
    std::shared_ptr<ExperienceDef> getExperienceDef() const;
    int32_t getCombineExp() const;
    int32_t getCombineExpenseMoney(int32_t diff = 0) const;
    int32_t getEvolution() const { return data->evolutionGrade; }
    bool isMaxEvolution() const { return getEvolution() >= RoboDef::MAX_EVOLUTION_LIMIT; }
    bool isEvolutionMaterial() const { return def->evolutionRate > 0; }
    int32_t getEvolutionRate() const { return def->evolutionRate; }
    bool canEvolution(const RoboDataWrapper* material) const;
    bool incEvolution(const RoboDataWrapper* material, bool ignoreCheck = false);
    bool canEvolutionFromId(int32_t id) const;
    bool incEvolutionFromId(int32_t id);
    int32_t getGradeEvolutionRoboId() const { return def->gradeEvolutionRoboId; }
    bool enableGradeEvolution() const { return def->gradeEvolutionRoboId > 0; }
    bool isGradeEvolution() const { return enableGradeEvolution() && isRealMaxLevel(); }
    int32_t getEvolutionExpenseMoney() const { return def->gradeEvolutionExpence; }
    int32_t getPrice() const;
    void setFavorite(int32_t value) { data->favorite = int8_t(value); }
    bool isFavorite() const { return data->favorite >= 1; }
    void switchFavorite() { setFavorite(isFavorite() ? 0 : 1); }
    int32_t getRarity() const { return def->rarity; }
    int32_t getCost() const { return def->cost; }
    int32_t getRangeType() const { return weapondef ? weapondef->rangeType : 0; }
    std::string getParamLabel() const;
    bool isMaterial() const { return def->isMaterial(); }
    int32_t getAppearNum() const { return def->appearNumAt(getEvolution()); }
    bool organizeDisabled() const { return def->organizeDisabled; }
    bool isHighGrade() const { return def->rarity >= RoboDef::RARITY_HIGH; }
    int32_t getHP(int32_t costLimit = 0, int32_t levelLimit = 0, int32_t reinforcedHp = 0) const;
    int32_t getAtk(int32_t costLimit = 0, int32_t levelLimit = 0, int32_t reinforcedPower = 0,
                   int32_t playerBalancedAttackBase = 0, double playerBalancedAttackRate = 0) const;
    std::shared_ptr<SkillDef> getSkillDef() const;
    std::string getSkillName() const;
    std::string getSkillDesc() const;
    std::string getSkillDetailDesc() const;
    bool isCanEvolutionSkill() const;
    std::string getWeaponName() const { return weapondef ? weapondef->name : ""; }
    double getAcquiredTime() const { return data->acquiredTime; }
    const std::string& getDesc() const { return def->desc; }
    // Levels up while the experience pays for it, drops experience beyond the cap and takes the
    // grade's appear number.
    void updateLevel();

    std::shared_ptr<RoboData> data;
    std::shared_ptr<RoboDef> def;
    std::shared_ptr<WeaponDef> weapondef;
    bool newFlag = false;

private:
    // The level and experience reached with addexp more under a cap.
    std::pair<int32_t, int64_t> simulate(uint32_t addexp, int32_t cap) const;
    int32_t levelInBattle(int32_t levelLimit) const;
};

} // namespace tav

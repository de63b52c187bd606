// One timed status effect that a skill or a ground condition puts on robos: an attack or damage
// modifier, damage over time, cover, a ban on attacking, delayed death, attack speed, dodging or
// immunity; with who receives it, its chance, its group and its icon.
#pragma once

#include "tav/data/compati/Record.h"

#include <memory>
#include <vector>

namespace tav {

#define TAV_ABILITYDEF_FIELDS(F) \
    F(I8, target)                \
    F(I8, extent)                \
    F(I16, position)             \
    F(I8, phase)                 \
    F(I8, group)                 \
    F(I32, id)                   \
    F(I32, val)                  \
    F(I32, flag)                 \
    F(I32, func)                 \
    F(I32, time)                 \
    F(Bool, isBuff)              \
    F(I32, efxId)                \
    F(I32, rate)                 \
    F(I32, interval)             \
    F(Text, effect)              \
    F(I8, type)                  \
    F(I32, color)

struct AbilityDef {
    TAV_RECORD(AbilityDef, 30, TAV_ABILITYDEF_FIELDS)

    // `target`: 0 the cells the skill hits.
    static constexpr int32_t TARGET_PLAYER = 1;
    static constexpr int32_t TARGET_ENEMY = 2;

    // `extent`, for targets 1 and 2 (the position extents are 4 and 5 here, 6 and 7 in SkillDef).
    static constexpr int32_t EXTENT_ONE = 0;
    static constexpr int32_t EXTENT_LINE = 1;
    static constexpr int32_t EXTENT_COLUMN = 2;
    static constexpr int32_t EXTENT_ALL = 3;
    static constexpr int32_t EXTENT_POSITION = 4;
    static constexpr int32_t EXTENT_POSITION_SELF = 5;

    static constexpr int32_t POSITION_0 = 1;
    static constexpr int32_t POSITION_1 = 2;
    static constexpr int32_t POSITION_2 = 4;
    static constexpr int32_t POSITION_3 = 8;
    static constexpr int32_t POSITION_4 = 16;
    static constexpr int32_t POSITION_5 = 32;
    static constexpr int32_t POSITION_6 = 64;
    static constexpr int32_t POSITION_7 = 128;
    static constexpr int32_t POSITION_8 = 256;

    // `type`: 0 for skill abilities, else the ground effect it is (and the colour it takes from
    // the rules' groundConditionColor).
    static constexpr int32_t TYPE_NONE = 0;
    static constexpr int32_t TYPE_GROUND_POISON = 1;
    static constexpr int32_t TYPE_GROUND_BURNING = 2;
    static constexpr int32_t TYPE_GROUND_HEALING = 3;
    static constexpr int32_t TYPE_GROUND_ATKUP = 4;
    static constexpr int32_t TYPE_GROUND_DEFUP = 5;
    static constexpr int32_t TYPE_GROUND_BURNING_DEFECATE_SKY = 6;

    // Whether the ability takes part when a move applies `phase` (negative: no named phase).
    // Abilities of target 0 take part in every application.
    bool appliesInPhase(int32_t movePhase) const;
    // The chance draw of an ability outside a group: `roll` is a uniform integer in 0 … 99.
    bool passesChance(int32_t roll) const { return rate >= 100 || roll < rate; }
    bool inGroup() const { return group >= 0; }

    // Drawing one alternative of a group (same non-negative `group`, in list order): the draw is a
    // uniform integer in 1 … drawRange(group); 0 means the group gives nothing (its rates sum to
    // 0). chooseInGroup answers the first ability at which the running sum of rates reaches the
    // draw, or null when the rates sum below the draw.
    static int32_t drawRange(const std::vector<std::shared_ptr<AbilityDef>>& group);
    static std::shared_ptr<AbilityDef> chooseInGroup(const std::vector<std::shared_ptr<AbilityDef>>& group,
                                                     int32_t draw);

    // What the effect concerns by `flag`: a damage-up or annul ability concerns both kinds for 0
    // and 3; an attack-off ability with 0 bans nothing.
    bool concernsShots() const;
    bool concernsSkills() const;
    // Damage per tick of ABILITY_DAMAGE_ON_TIME_FRACTION: max(1, max HP × val / 10000), truncated.
    int32_t fractionDamage(int32_t maxHp) const;
    bool showsCountdown() const;
};

} // namespace tav

// The definition of one robo card: stats, skills, the timings of its moves, pictures, voices,
// materials and grade evolution.
#pragma once

#include "tav/data/compati/Record.h"
#include "tav/data/compati/RoboAIParam.h"

#include <array>

namespace tav {

#define TAV_ROBODEF_FIELDS(F)              \
    F(I8, testmode)                        \
    F(I32, id)                             \
    F(Text, name)                          \
    F(F32, scale)                          \
    F(I32, rsrc)                           \
    F(I8, type)                            \
    F(I8, paramType)                       \
    F(I8, size)                            \
    F(I16, cost)                           \
    F(I32, weaponId)                       \
    F(I32, power)                          \
    F(I32, hp)                             \
    F(Bool, countDamageEnabled)            \
    F(Bool, ignoreCountDamageForSkill)     \
    F(Ints, enemyHSB)                      \
    F(Ints, skills)                        \
    F(I32, dummySkill)                     \
    F(I16, initSp)                         \
    F(I16, shootHitDelay)                  \
    F(I16, slashDuration)                  \
    F(I16, slashBeginOffset)               \
    F(I16, backBeginOffset)                \
    F(I16, extraDuration)                  \
    F(I16, extraDelay)                     \
    F(I16, summonDuration)                 \
    F(I16, summonDelay)                    \
    F(I16, effectOffsetY)                  \
    F(I16, buffInterval)                   \
    F(I16, buffDelay)                      \
    F(I16, buffDuration)                   \
    F(Ints, skillParam)                    \
    F(I8, experienceType)                  \
    F(Bytes, appearNum)                    \
    F(I32, combineExp)                     \
    F(I32, sellPrice)                      \
    F(I8, evolutionRate)                   \
    F(Bool, organizeDisabled)              \
    F(Bool, immovable)                     \
    F(I8, rarity)                          \
    F(I16, cutinOffsetX)                   \
    F(I16, cutinOffsetY)                   \
    F(I16, buffTargetRate)                 \
    F(Rec<RoboAIParam>, ai)                \
    F(Ints, guardRoboId)                   \
    F(I32, profileVoiceId)                 \
    F(Ints, skillReadyVoiceIds)            \
    F(Ints, skillFireVoiceIds)             \
    F(Text, desc)                          \
    F(I32, gradeEvolutionRoboId)           \
    F(I32, gradeEvolutionExpence)          \
    F(F32, cutinScale)                     \
    F(Text, comment)

struct RoboDef {
    TAV_RECORD(RoboDef, 12, TAV_ROBODEF_FIELDS)

    static constexpr std::array<int32_t, 5> MAXLEVELS = {40, 50, 60, 70, 80};
    static constexpr int32_t MAX_EVOLUTION_LIMIT = 4;
    static constexpr int32_t LEVELCAP_INCREASE_BY_EVOLUTION = 5;
    static constexpr int32_t EVOLUTION_BONUS = 10;

    static constexpr int32_t TYPE_MBL = 0;
    static constexpr int32_t TYPE_AIR = 1;
    static constexpr int32_t TYPE_HVY = 2;
    static constexpr int32_t TYPE_BOSS = 3;

    static constexpr int32_t PARAM_BALANCE = 0;
    static constexpr int32_t PARAM_HP = 1;
    static constexpr int32_t PARAM_ATTACK = 2;
    static constexpr int32_t PARAM_SUPPORT = 3;
    static constexpr int32_t PARAM_SPECIAL = 4;
    static constexpr int32_t PARAM_MATERIAL = 10;

    static constexpr int32_t SIZE_NORMAL = 0;
    static constexpr int32_t SIZE_LARGE = 1;

    static constexpr int32_t RARE_0 = 0;
    static constexpr int32_t RARE_1 = 1;
    static constexpr int32_t RARE_2 = 2;
    static constexpr int32_t RARE_3 = 3;
    static constexpr int32_t RARE_4 = 4;
    static constexpr int32_t RARITY_MAX = 4;
    static constexpr int32_t RARITY_HIGH = 3;

    // The level cap at an evolution grade: MAXLEVELS at the rarity, less 5 levels per grade below
    // the top one. A rarity outside 0-4 counts as the nearest one.
    static int32_t levelCap(int32_t rarity, int32_t grade);

    // The robo whose cut-in, skeletal sprite and raid banner this robo shows: a negative `rsrc`
    // means its own id.
    int32_t pictureRoboId() const { return rsrc < 0 ? id : rsrc; }
    // The robo whose face picture and battle model (animations and part of the move timings) this
    // robo uses: there 0 also means its own id.
    int32_t modelRoboId() const { return rsrc <= 0 ? id : rsrc; }
    // The skill shown in robo information: `dummySkill` when set, else the first of `skills`, else 0.
    int32_t shownSkillId() const;
    // Cards of this robo that go into the battle draw pile at an evolution grade (0 beyond the list).
    int32_t appearNumAt(int32_t grade) const;

    bool isAir() const { return type == TYPE_AIR; }
    bool isLarge() const { return size == SIZE_LARGE; }
    bool isMaterial() const { return paramType == PARAM_MATERIAL; }
};

} // namespace tav

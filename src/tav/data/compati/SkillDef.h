// One skill move of a robo: the move the battle plays, which cell it may target and which cells
// around it it reaches, its gauge and power, its side effects, sounds and effects, and its
// abilities. The class also holds the vocabulary of those fields: skill types, target bits,
// cell masks, extents, knock-back directions, shell motions, search and auto-target rules, and the
// ability kinds and flags.
#pragma once

#include "tav/data/compati/AbilityDef.h"
#include "tav/data/compati/Record.h"

#include <array>
#include <string>
#include <vector>

namespace tav {

// The list applies F to each kind and name, in this order. Each line but the last must end in a
// backslash, and a // comment inside would swallow the entries after it. `target` needs a 32-bit
// kind because its side bits sit at 29 and 30, while `type` fits in 16 bits. typeParam,
// shellMotions and muzzleBoneIndex can be absent, so read them through param(), shellMotionAt()
// and muzzleBoneAt(), which test for that.
#define TAV_SKILLDEF_FIELDS(F)          \
    F(I32, id)                          \
    F(Text, name)                       \
    F(Text, comment)                    \
    F(Text, detailComment)              \
    F(I16, type)                        \
    F(I32, target)                      \
    F(I32, position)                    \
    F(I16, extent)                      \
    F(I16, charge)                      \
    F(I16, counterWait)                 \
    F(I16, counterRate)                 \
    F(Shorts, distanceRates)            \
    F(I16, drain)                       \
    F(I16, drainHP)                     \
    F(I16, damageSP)                    \
    F(I16, condition)                   \
    F(I16, multOnCondition)             \
    F(I16, rateForAir)                  \
    F(I16, rateForLarge)                \
    F(I16, rateForLargeAndAir)          \
    F(I16, knockbackType)               \
    F(I32, sp)                          \
    F(I32, power)                       \
    F(F32, atkRate)                     \
    F(Ints, typeParam)                  \
    F(Bool, exclusive)                  \
    F(Bool, useSameGroupAbility)        \
    F(I32, groundConditionId)           \
    F(I8, sacrificeType)                \
    F(I8, sacrificeNum)                 \
    F(I8, destroyType)                  \
    F(I8, destroyNum)                   \
    F(Text, sound)                      \
    F(Text, extendedSound)              \
    F(Text, shell)                      \
    F(Text, muzzle)                     \
    F(Text, impact)                     \
    F(Text, effect)                     \
    F(Text, buffEfx)                    \
    F(I8, shellMotion)                  \
    F(Bytes, shellMotions)              \
    F(Bytes, muzzleBoneIndex)           \
    F(RecList<AbilityDef>, abilities)   \
    F(I8, autoTargetType)               \
    F(I8, autoTargetTypeEnemy)

// The vocabulary is plain int32_t constants rather than enums, so narrow decoded fields compare
// with them directly and can hold numbers that have no name here. The price is that the compiler
// does not notice a mixed-up family: 1 is EXTENT_LINE, KNOCKBACK_REAR and ABILITY_DAMAGEUP alike.
struct SkillDef {
    // Declares the members, such as typeParam and autoTargetType, that the methods at the end of
    // the struct read.
    TAV_RECORD(SkillDef, 16, TAV_SKILLDEF_FIELDS)

    // Skill types (`type`). 0-9 melee, 10-22 shooting, 30-38 support, 41-45 displacing, 50-55
    // multi-shot, 60-61 summons, 70-72 terrain, 80-82 explosions, 91 and above special moves.
    static constexpr int32_t TYPE_SLASH = 0;
    // The type numbers have gaps (1, 23 to 29, 39 and 40, 43 and 44, among others), so they cannot
    // serve as a dense table index. They are compared with the decoded `type`, so renumbering a
    // constant would detach it from the settings data.
    static constexpr int32_t TYPE_SLASH_WIDE = 2;
    static constexpr int32_t TYPE_SLASH_PENETRATION = 3;
    static constexpr int32_t TYPE_SLASH_ENTANGLE = 4;
    static constexpr int32_t TYPE_SLASH_ABILITY = 5;
    static constexpr int32_t TYPE_SLASH_TARGETABLE_ABILITY = 6;
    static constexpr int32_t TYPE_SLASH_SHOOT = 7;
    // The strike position is typeParam[2], so the list needs at least three elements before
    // param(2, fallback) returns anything but the fallback.
    static constexpr int32_t TYPE_SLASH_STEALTH = 8;
    static constexpr int32_t TYPE_SLASH_TARGETABLE_ABILITY_MOVE = 9;
    static constexpr int32_t TYPE_SHOOT = 10;
    static constexpr int32_t TYPE_SHOOT_PENETRATION = 11;
    static constexpr int32_t TYPE_SHOOT_LASER = 12;
    static constexpr int32_t TYPE_SHOOT_ALL = 13;
    static constexpr int32_t TYPE_SHOOT_WIDE = 14;
    static constexpr int32_t TYPE_SHOOT_TWICE = 15;
    static constexpr int32_t TYPE_SHOOT_LASER_MOVE = 16;
    static constexpr int32_t TYPE_SHOOT_LASER_AIR = 17;
    static constexpr int32_t TYPE_SHOOT_LASER_CROSS = 18;
    static constexpr int32_t TYPE_SHOOT_EACH_FRONT = 19;
    static constexpr int32_t TYPE_BOMBARDMENT = 20;
    static constexpr int32_t TYPE_STEALTH_BOMBARDMENT = 21;
    static constexpr int32_t TYPE_SHOOT_LASER_MOVE_SINGLE = 22;
    static constexpr int32_t TYPE_REPAIR = 30;
    // This number and 32, 37, 60, 61, 91, 100 and 140 are written as literals in
    // IGNORE_EVOLUTION_SKILL, so a change to one of these constants must be repeated there.
    static constexpr int32_t TYPE_CHARGE = 31;
    static constexpr int32_t TYPE_SUPPLY = 32;
    static constexpr int32_t TYPE_RESTORE = 33;
    static constexpr int32_t TYPE_CHARGE_ID = 34;
    static constexpr int32_t TYPE_REPAIR_AND_ABILITY_SELF = 35;
    static constexpr int32_t TYPE_REPAIR_AND_ABILITY = 36;
    static constexpr int32_t TYPE_CHARGE_AND_ABILITY = 37;
    static constexpr int32_t TYPE_AFFECT_PLAYER = 38;
    static constexpr int32_t TYPE_DISTURB_PULL_CHANGE = 41;
    static constexpr int32_t TYPE_DISTURB_PUSH = 42;
    static constexpr int32_t TYPE_REPLACEMENT = 45;
    static constexpr int32_t TYPE_SHOOT_RANDOM = 50;
    static constexpr int32_t TYPE_SHOOT_POSITIONS = 51;
    static constexpr int32_t TYPE_SHOOT_AROUND = 52;
    static constexpr int32_t TYPE_SHOOT_MULTIPLE = 53;
    static constexpr int32_t TYPE_SHOOT_RANDOM_AND_ABILITY = 54;
    static constexpr int32_t TYPE_ABILITY_AND_SHOOT = 55;
    static constexpr int32_t TYPE_SUMMON = 60;
    static constexpr int32_t TYPE_SUMMON_ALL = 61;
    static constexpr int32_t TYPE_TERRAIN_DESTROY = 70;
    static constexpr int32_t TYPE_TERRAIN_POISON = 71;
    static constexpr int32_t TYPE_TERRAIN_REGEN = 72;
    static constexpr int32_t TYPE_EXPLODE = 80;
    static constexpr int32_t TYPE_EXPLODE_ALL = 81;
    static constexpr int32_t TYPE_EXPLODE_LINE = 82;
    static constexpr int32_t TYPE_POWERUP_ID = 91;
    static constexpr int32_t TYPE_CONCENTRATE_TARGET = 100;
    static constexpr int32_t TYPE_DAMAGE_ON_TIME_TARGET = 120;
    static constexpr int32_t TYPE_ABILITY = 121;
    static constexpr int32_t TYPE_ABILITY_AND_DAMAGE = 122;
    static constexpr int32_t TYPE_PROVOKE = 140;
    static constexpr int32_t TYPE_ATTACKOFF_TARGET = 150;
    static constexpr int32_t TYPE_QUAKE = 160;
    static constexpr int32_t TYPE_BLOWUP = 165;
    static constexpr int32_t TYPE_METEOR_RANDOM = 166;
    // Slashes appear again from here on, at 170, 171 and 173 to 175, so a range test such as type
    // < 10 does not find every slash. In the same way, 174 is a summoning type outside 60 and 61.
    static constexpr int32_t TYPE_SLASH_SLANT = 170;
    static constexpr int32_t TYPE_SLASH_ATTRACT = 171;
    static constexpr int32_t TYPE_ATTRACT = 172;
    static constexpr int32_t TYPE_SLASH_WIDE_SAMETIME = 173;
    static constexpr int32_t TYPE_SLASH_SUMMON = 174;
    static constexpr int32_t TYPE_SLASH_WIDE_DELAY = 175;

    // Robos whose shown skill has one of these types get no skill-bonus line on the evolution screens.
    static constexpr std::array<int32_t, 8> IGNORE_EVOLUTION_SKILL = {31, 32, 140, 100, 37, 60, 61, 91};

    // Target bits (`target`): a cell qualifies only if it passes the test of every bit set.
    static constexpr int32_t TARGETMASK_ENEMY = 1073741824;
    // The two side bits are bit 30 for the enemy and bit 29 for the friend. They lie well above
    // the condition bits, and bit 31 stays clear so that a mask is never negative.
    static constexpr int32_t TARGETMASK_FRIEND = 536870912;
    // The conditions take one bit each, from bit 0 here to bit 20, so they can be joined with | in
    // any number without disturbing each other.
    static constexpr int32_t TARGETMASK_AVAILABLE = 1;
    static constexpr int32_t TARGETMASK_FRONT = 2;
    static constexpr int32_t TARGETMASK_REAR = 4;
    static constexpr int32_t TARGETMASK_SAMECOLUMN = 8;
    static constexpr int32_t TARGETMASK_SAMELINE = 16;
    static constexpr int32_t TARGETMASK_NOTSELF = 32;
    static constexpr int32_t TARGETMASK_SELF = 64;
    static constexpr int32_t TARGETMASK_EMPTY = 128;
    static constexpr int32_t TARGETMASK_THROUGH = 256;
    static constexpr int32_t TARGETMASK_JUSTFRONT = 512;
    static constexpr int32_t TARGETMASK_NOT_FORWARD = 1024;
    static constexpr int32_t TARGETMASK_NOT_BACKS = 2048;
    static constexpr int32_t TARGETMASK_NEAR = 4096;
    static constexpr int32_t TARGETMASK_NO_JUST_BEHIND = 8192;
    static constexpr int32_t TARGETMASK_NO_JUST_FRONT = 16384;
    static constexpr int32_t TARGETMASK_PLACEABLE = 32768;
    static constexpr int32_t TARGETMASK_CLEAN = 65536;
    static constexpr int32_t TARGETMASK_AIR = 131072;
    static constexpr int32_t TARGETMASK_GROUND = 262144;
    static constexpr int32_t TARGETMASK_POSITION_RELATIVE = 524288;
    // This is bit 20, the highest condition in use. A further condition would have to take a bit
    // from 21 (2097152) to 28 to stay clear of the side bits.
    static constexpr int32_t TARGETMASK_POSITION_NO_USE = 1048576;

    // The usual combinations of target bits.
    static constexpr int32_t TARGET_NONE = 0;
    static constexpr int32_t TARGET_ENEMY = TARGETMASK_ENEMY;
    // The value is 1073741824 + 1 + 2 = 1073741827. Combinations share bits, so a nonzero & does
    // not prove a match: this one and TARGET_ENEMY_REAR have 1073741825 in common. To test for a
    // whole combination, mask with it and compare the result with it.
    static constexpr int32_t TARGET_ENEMY_FRONT = TARGETMASK_ENEMY | TARGETMASK_AVAILABLE | TARGETMASK_FRONT;
    static constexpr int32_t TARGET_ENEMY_REAR = TARGETMASK_ENEMY | TARGETMASK_AVAILABLE | TARGETMASK_REAR;
    static constexpr int32_t TARGET_ENEMY_SAMECOLUMN = TARGETMASK_ENEMY | TARGETMASK_AVAILABLE | TARGETMASK_SAMECOLUMN;
    // This adds the column bit to TARGET_ENEMY_FRONT, giving 1073741835. As every set bit must
    // pass, an added bit can only narrow the choice of cells, never widen it.
    static constexpr int32_t TARGET_ENEMY_SAMECOLUMN_FRONT =
        TARGETMASK_ENEMY | TARGETMASK_AVAILABLE | TARGETMASK_FRONT | TARGETMASK_SAMECOLUMN;
    static constexpr int32_t TARGET_ENEMY_JUSTFRONT = TARGETMASK_ENEMY | TARGETMASK_AVAILABLE | TARGETMASK_JUSTFRONT;
    static constexpr int32_t TARGET_ENEMY_JUSTFRONT_NEAR =
        TARGETMASK_ENEMY | TARGETMASK_AVAILABLE | TARGETMASK_JUSTFRONT | TARGETMASK_NEAR;
    // TARGETMASK_AVAILABLE is not part of this combination, nor of the others from here to
    // TARGET_ENEMY_THROUGH_CLEAN.
    static constexpr int32_t TARGET_ENEMY_NOT_FORWARD = TARGETMASK_ENEMY | TARGETMASK_NOT_FORWARD;
    static constexpr int32_t TARGET_ENEMY_NO_JUST_BEHIND =
        TARGETMASK_ENEMY | TARGETMASK_NOT_BACKS | TARGETMASK_NO_JUST_BEHIND;
    // This holds both bits of TARGET_ENEMY_NOT_FORWARD plus one more, so a cell that it accepts
    // also passes that mask.
    static constexpr int32_t TARGET_ENEMY_NO_JUST_FRONT =
        TARGETMASK_ENEMY | TARGETMASK_NOT_FORWARD | TARGETMASK_NO_JUST_FRONT;
    static constexpr int32_t TARGET_ENEMY_CLEAN = TARGETMASK_ENEMY | TARGETMASK_CLEAN;
    static constexpr int32_t TARGET_ENEMY_EMPTY = TARGETMASK_ENEMY | TARGETMASK_EMPTY;
    static constexpr int32_t TARGET_ENEMY_EMPTY_CLEAN = TARGETMASK_ENEMY | TARGETMASK_EMPTY | TARGETMASK_CLEAN;
    static constexpr int32_t TARGET_ENEMY_THROUGH = TARGETMASK_ENEMY | TARGETMASK_THROUGH;
    static constexpr int32_t TARGET_ENEMY_THROUGH_CLEAN = TARGETMASK_ENEMY | TARGETMASK_THROUGH | TARGETMASK_CLEAN;
    // Differs from TARGET_ENEMY by bit 0 alone: 1073741825 against 1073741824.
    static constexpr int32_t TARGET_ENEMY_ALL = TARGETMASK_ENEMY | TARGETMASK_AVAILABLE;
    static constexpr int32_t TARGET_ENEMY_AIR = TARGETMASK_ENEMY | TARGETMASK_AVAILABLE | TARGETMASK_AIR;
    static constexpr int32_t TARGET_ENEMY_GROUND = TARGETMASK_ENEMY | TARGETMASK_AVAILABLE | TARGETMASK_GROUND;
    static constexpr int32_t TARGET_FRIEND = TARGETMASK_FRIEND;
    static constexpr int32_t TARGET_FRIEND_SAMECOLUMN = TARGETMASK_FRIEND | TARGETMASK_SAMECOLUMN;
    static constexpr int32_t TARGET_FRIEND_SAMELINE = TARGETMASK_FRIEND | TARGETMASK_SAMELINE;
    // The value is 536870912 + 16 + 32 = 536870960, which is TARGET_FRIEND_SAMELINE with the
    // robo's own cell ruled out.
    static constexpr int32_t TARGET_FRIEND_OTHERS_SAMELINE = TARGETMASK_FRIEND | TARGETMASK_SAMELINE | TARGETMASK_NOTSELF;
    static constexpr int32_t TARGET_FRIEND_OTHERS_SAMECOLUMN =
        TARGETMASK_FRIEND | TARGETMASK_SAMECOLUMN | TARGETMASK_NOTSELF;
    static constexpr int32_t TARGET_FRIEND_OTHERS = TARGETMASK_FRIEND | TARGETMASK_NOTSELF;
    static constexpr int32_t TARGET_FRIEND_OTHERS_POSITION_RELATIVE =
        TARGETMASK_FRIEND | TARGETMASK_NOTSELF | TARGETMASK_POSITION_RELATIVE;
    static constexpr int32_t TARGET_FRIEND_CLEAN = TARGETMASK_FRIEND | TARGETMASK_CLEAN;
    // The self bit is joined with the friend bit, giving 536870976, so comparing `target` with
    // TARGETMASK_SELF alone would not recognise it.
    static constexpr int32_t TARGET_SELF = TARGETMASK_FRIEND | TARGETMASK_SELF;
    // Apart from TARGET_NONE, this is the only combination without a side bit; its value is 48.
    // Code that expects either side bit to be set must allow for it.
    static constexpr int32_t TARGET_OTHERS_SAMELINE = TARGETMASK_SAMELINE | TARGETMASK_NOTSELF;
    static constexpr int32_t TARGET_FRIEND_EMPTY = TARGETMASK_FRIEND | TARGETMASK_EMPTY;
    // Besides excluding the robo itself, this carries the friend and empty bits. It is
    // TARGET_FRIEND_OTHERS plus TARGETMASK_EMPTY, 536871072 in all.
    static constexpr int32_t TARGET_NOTSELF = TARGETMASK_FRIEND | TARGETMASK_NOTSELF | TARGETMASK_EMPTY;
    static constexpr int32_t TARGET_FRIEND_NOTSELF_THROUGH = TARGETMASK_FRIEND | TARGETMASK_NOTSELF | TARGETMASK_THROUGH;
    static constexpr int32_t TARGET_FRIEND_THROUGH = TARGETMASK_FRIEND | TARGETMASK_THROUGH;
    static constexpr int32_t TARGET_FRIEND_ALL = TARGETMASK_FRIEND | TARGETMASK_AVAILABLE;
    static constexpr int32_t TARGET_FRIEND_PLACEABLE = TARGETMASK_FRIEND | TARGETMASK_EMPTY | TARGETMASK_PLACEABLE;
    // The relative variant only adds bit 19 to TARGET_FRIEND_PLACEABLE; the other three bits are
    // the same.
    static constexpr int32_t TARGET_FRIEND_PLACEABLE_POSITION_RELATIVE =
        TARGETMASK_FRIEND | TARGETMASK_EMPTY | TARGETMASK_PLACEABLE | TARGETMASK_POSITION_RELATIVE;

    // Cell masks (`position`, AbilityDef.position): bit k is the cell of depth k / 3 and lane
    // k mod 3; read relative to a cell, bit 4 is that cell.
    static constexpr int32_t POSITION_0 = 1;
    // POSITION_k is 1 << k and the lane runs fastest: POSITION_1 is depth 0, lane 1, while
    // POSITION_3 is depth 1, lane 0.
    static constexpr int32_t POSITION_1 = 2;
    static constexpr int32_t POSITION_2 = 4;
    static constexpr int32_t POSITION_3 = 8;
    static constexpr int32_t POSITION_4 = 16;
    static constexpr int32_t POSITION_5 = 32;
    static constexpr int32_t POSITION_6 = 64;
    static constexpr int32_t POSITION_7 = 128;
    // The last cell, depth 2, lane 2. The mask readers look at bits 0 to 8 only, so the whole grid
    // is 0x1FF and higher bits have no effect.
    static constexpr int32_t POSITION_8 = 256;
    // Bits 1, 3, 4, 5 and 7 (2 + 8 + 16 + 32 + 128): the cell itself and its four direct
    // neighbours.
    static constexpr int32_t POSITION_CROSS = 0xBA;
    // The cross without bit 4, so the cell itself is left out.
    static constexpr int32_t POSITION_DIAMOND = 0xAA;
    // Bits 0, 2, 6 and 8, exactly the cells the cross lacks; the two masks together make 0x1FF.
    static constexpr int32_t POSITION_CORNER = 0x145;
    // Bits 1, 3 and 5: the diamond without bit 7, the neighbour one depth further back.
    static constexpr int32_t POSITION_DIAMOND_FRONT = 0x2A;
    // Bits 1, 4 and 7 keep the lane and vary the depth, so a line runs from front to back. Read
    // relatively it reaches one cell each way, not the full lane: cellsAround(0x92, 0, 2) gives
    // cells 2 and 5, but not 8.
    static constexpr int32_t POSITION_SAME_LINE = 0x92;
    // Bits 3, 4 and 5 keep the depth and vary the lane, so a column runs across the grid. At depth
    // 1, lane 0 the relative reading gives cells 3 and 4, as the third falls outside.
    static constexpr int32_t POSITION_SAME_COLUMN = 0x38;

    // Extents (`extent`): which cells around the target the skill reaches.
    static constexpr int32_t EXTENT_ONE = 0;
    static constexpr int32_t EXTENT_LINE = 1;
    static constexpr int32_t EXTENT_COLUMN = 2;
    // Extents are choices, not bits. That 3 equals EXTENT_LINE | EXTENT_COLUMN is a coincidence of
    // numbering, so compare with == and do not test with &.
    static constexpr int32_t EXTENT_ALL = 3;
    static constexpr int32_t EXTENT_AROUND_BACK = 4;
    static constexpr int32_t EXTENT_JUST_BACK = 5;
    static constexpr int32_t EXTENT_POSITION = 6;
    static constexpr int32_t EXTENT_POSITION_SELF = 7;
    static constexpr int32_t EXTENT_BACK_SIDE = 8;

    // Knock-back directions (`knockbackType`).
    static constexpr int32_t KNOCKBACK_OFF = 0;
    // Zero is the off value, so every direction is nonzero and can be told from no knock-back by
    // that alone.
    static constexpr int32_t KNOCKBACK_REAR = 1;
    static constexpr int32_t KNOCKBACK_FRONT = 2;
    static constexpr int32_t KNOCKBACK_RIGHT = 3;
    static constexpr int32_t KNOCKBACK_LEFT = 4;
    static constexpr int32_t KNOCKBACK_SIDE = 5;
    // The three "most" directions have no constant offset from the plain ones: rear goes from 1 to
    // 6 and front from 2 to 7, but side from 5 to 8. Right and left have no such counterpart.
    static constexpr int32_t KNOCKBACK_MOST_REAR = 6;
    static constexpr int32_t KNOCKBACK_MOST_FRONT = 7;
    static constexpr int32_t KNOCKBACK_MOST_SIDE = 8;

    // Each of the short families below has its own numbering, so a value means something only
    // together with the family it is compared with.
    static constexpr int32_t REPLACE_TYPE_KNOCKBACK = 0;
    static constexpr int32_t REPLACE_TYPE_DISTURB = 1;
    static constexpr int32_t SEARCH_TYPE_RANDOM = 0;
    static constexpr int32_t SEARCH_TYPE_AROUND = 1;
    static constexpr int32_t SEARCH_TYPE_SECTION_RANDOM = 2;
    static constexpr int32_t SEARCH_TYPE_TARGET_AND_SECTION_RANDOM = 3;
    // Zero names a real choice here, unlike KNOCKBACK_OFF and AUTO_TARGET_NONE, so it does not
    // tell whether a skill drains at all.
    static constexpr int32_t DRAIN_HP = 0;
    static constexpr int32_t DRAIN_SP = 1;
    // The conditions start at 1, which leaves 0 without a named condition.
    static constexpr int32_t CONDITION_BEHIND = 1;
    static constexpr int32_t CONDITION_REAR = 2;
    static constexpr int32_t LOSTTYPE_FORWARD = 0;
    // These name the values that shellMotionAt() returns. Zero is a real flight, so a result of 0
    // does not show that the list was missing.
    static constexpr int32_t SHELLMOTION_PARABOLA = 0;
    static constexpr int32_t SHELLMOTION_WAIT_LINEAR = 1;
    static constexpr int32_t SHELLMOTION_LINEAR = 2;
    // Where the stealth slash strikes from (typeParam[2]) and whom the each-front shot adds
    // (typeParam[0]).
    static constexpr int32_t TYPE_POSITION_REAR = 0;
    // Rear is 0 and front is 1 here, while the knock-back directions use 1 and 2; the two sets
    // cannot be exchanged.
    static constexpr int32_t TYPE_POSITION_FRONT = 1;
    // Despite the prefix, these are values of a parameter and not skill types: 0 here has nothing
    // to do with TYPE_SLASH.
    static constexpr int32_t TYPE_EACH_FRONT = 0;
    static constexpr int32_t TYPE_TARGET_AND_ANOTHER = 1;

    // Ability kinds (AbilityDef.id).
    static constexpr int32_t ABILITY_POWERUP = 0;
    // The kinds run from 0 to 9 without a gap and, unlike the flags below, are not bits.
    static constexpr int32_t ABILITY_DAMAGEUP = 1;
    static constexpr int32_t ABILITY_DAMAGE_ON_TIME = 2;
    static constexpr int32_t ABILITY_COVER = 3;
    static constexpr int32_t ABILITY_ATTACKOFF = 4;
    static constexpr int32_t ABILITY_DEATH = 5;
    static constexpr int32_t ABILITY_ATTACK_SPEED = 6;
    static constexpr int32_t ABILITY_AVOID = 7;
    static constexpr int32_t ABILITY_ANNUL = 8;
    static constexpr int32_t ABILITY_DAMAGE_ON_TIME_FRACTION = 9;

    // Ability flags (AbilityDef.flag) and functions (AbilityDef.func).
    static constexpr int32_t FLAG_DAMAGEUP_SHOOT = 1;
    static constexpr int32_t FLAG_DAMAGEUP_SKILL = 2;
    // The flags are bits: 3 is FLAG_DAMAGEUP_SHOOT | FLAG_DAMAGEUP_SKILL, so testing either bit
    // with & also succeeds for this value. The two families after it are built in the same way,
    // with the same numbers.
    static constexpr int32_t FLAG_DAMAGEUP_ALL = 3;
    static constexpr int32_t FLAG_ATTACKOFF_SHOOT = 1;
    static constexpr int32_t FLAG_ATTACKOFF_SKILL = 2;
    static constexpr int32_t FLAG_ATTACKOFF_ALL = 3;
    static constexpr int32_t FLAG_SHOOT = 1;
    static constexpr int32_t FLAG_SKILL = 2;
    static constexpr int32_t FLAG_ATTACK = 3;
    // Belongs to `func` and not to `flag`, although it shares the value 1 with the shoot flags.
    static constexpr int32_t FUNCTION_COUNT_TIME = 1;

    // Rules by which a skill picks its own target (`autoTargetType`, `autoTargetTypeEnemy`).
    static constexpr int32_t AUTO_TARGET_NONE = 0;
    // In autoTargetTypeEnemy, 0 counts as not set, so autoTargetFor() cannot switch the rule off
    // for enemies alone: with autoTargetType 5 and autoTargetTypeEnemy 0, an enemy robo still gets
    // 5. With 0 and 1 instead, an enemy gets 1 and any other robo 0.
    static constexpr int32_t AUTO_TARGET_MOST_ATTACKER = 1;
    static constexpr int32_t AUTO_TARGET_MOST_FRONT_AND_EMPTY_REAR = 2;
    static constexpr int32_t AUTO_TARGET_MOST_REAR_AND_EMPTY_FRONT = 3;
    static constexpr int32_t AUTO_TARGET_EMPTY_SIDE = 4;
    static constexpr int32_t AUTO_TARGET_MOST_ENEMY = 5;

    // Element `index` of `typeParam`, or `fallback` when the list is absent or too short.
    int32_t param(size_t index, int32_t fallback) const;
    // The rule of an enemy robo: autoTargetTypeEnemy when set, else autoTargetType.
    int32_t autoTargetFor(bool enemy) const { return !enemy || autoTargetTypeEnemy == 0 ? autoTargetType : autoTargetTypeEnemy; }
    // Tells whether `type` is in IGNORE_EVOLUTION_SKILL: true for 31 (TYPE_CHARGE), false for 30
    // (TYPE_REPAIR). The search is linear, so the order of that list does not matter.
    bool ignoresEvolutionBonus() const;
    // Per shot: the flight of the projectile (the first byte serves shots beyond the list,
    // `shellMotion` an empty list) and the muzzle bone (2 for an empty list).
    int32_t shellMotionAt(size_t shot) const;
    // The motion and bone lists are resolved separately and may differ in length. With three
    // motions and one bone, shot 2 takes the third motion and the only bone.
    int32_t muzzleBoneAt(size_t shot) const;
    // One name of a comma-separated effect list per shot; the first serves shots beyond the list.
    static std::string nameAt(const std::string& names, size_t shot);

    // The grid cells (3 × depth + lane) of a cell mask read absolutely, and read relative to the
    // cell (depth, lane), whose own bit is 4; cells outside the grid are left out. Both in index order.
    static std::vector<int32_t> cellsOf(int32_t mask);
    // With POSITION_CROSS at depth 0, lane 0, the result is cells 0, 1 and 3: the cell itself, the
    // next lane and the next depth. A caller gets depth and lane back as cell / 3 and cell % 3.
    static std::vector<int32_t> cellsAround(int32_t mask, int32_t depth, int32_t lane);
};

} // namespace tav

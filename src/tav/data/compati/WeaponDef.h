// The normal attack of a robo: its range class, effects, the timing of a volley and its sound.
#pragma once

#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_WEAPONDEF_FIELDS(F) \
    F(I32, id)                  \
    F(Text, name)               \
    F(I8, rangeType)            \
    F(Text, impact)             \
    F(Text, muzzle)             \
    F(I32, ready)               \
    F(I32, interval)            \
    F(I32, repeat)              \
    F(I32, reload)              \
    F(Ints, frames)             \
    F(I32, frameSpeed)          \
    F(Text, sound)

struct WeaponDef {
    TAV_RECORD(WeaponDef, 15, TAV_WEAPONDEF_FIELDS)

    static constexpr int32_t RANGE_SHORT = 0;
    static constexpr int32_t RANGE_LONG = 1;
    static constexpr int32_t RANGE_MIDDLE = 2;
    static constexpr int32_t RANGE_ALL = 3;
    static constexpr int32_t RANGE_WIDE = 4;
    static constexpr int32_t RANGE_FAR = 5;
    static constexpr int32_t RANGE_NUM = 6;

    // The battle spreads a robo's attack per second over the whole cycle: each shot does attack
    // times this factor, (reload + ready + interval × repeat) / (repeat × 1000). A weapon without
    // shots gives 0.
    double shotAttackFactor() const;
    // From the start of a volley to its first shot.
    int32_t firstShotDelay() const { return ready + interval; }
};

} // namespace tav

// A robo the player owns: its definition, its own key (the robo map's key and what deck slots
// hold), level, experience, grade and lock state. Write and read agree, so a copy is exact.
#pragma once

#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_ROBODATA_FIELDS(F) \
    F(I32, roboId)             \
    F(I32, uniqueKey)          \
    F(I32, level)              \
    F(I32, exp)                \
    F(I8, evolutionGrade)      \
    F(I8, appearNum)           \
    F(I8, skillIndex)          \
    F(I8, favorite)            \
    F(F64, acquiredTime)

struct RoboData {
    TAV_RECORD(RoboData, 57, TAV_ROBODATA_FIELDS)

    static constexpr int32_t FAVORITE_OFF = 0;
    static constexpr int32_t FAVORITE_ON = 1;
    // Locked by the server: the player cannot unlock it.
    static constexpr int32_t FAVORITE_FORCE = 2;
};

} // namespace tav

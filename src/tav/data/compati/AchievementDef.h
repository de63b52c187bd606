// The platform achievement ids of the settings, by the game's own achievement key.
#pragma once

#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_ACHIEVEMENTDEF_FIELDS(F) \
    F(TextTable, achievementGoogle)  \
    F(TextTable, achievementGameCenter)

struct AchievementDef {
    TAV_RECORD(AchievementDef, 81, TAV_ACHIEVEMENTDEF_FIELDS)
};

} // namespace tav

// Every record class that has been declared, as one type list: the tag table is built from it and
// the record tests walk it. A new record class is added here (and nowhere else) to be known.
#pragma once

#include "tav/data/compati/AchievementDef.h"
#include "tav/data/compati/BattleDeckData.h"
#include "tav/data/compati/BattleRoboData.h"
#include "tav/data/compati/DeckData.h"
#include "tav/data/compati/DictDef.h"
#include "tav/data/compati/ExperienceDef.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/LinearDataTableDef.h"
#include "tav/data/compati/PlayerRankDef.h"
#include "tav/data/compati/ProbableItemDef.h"
#include "tav/data/compati/RefreshCacheDef.h"
#include "tav/data/compati/RoboData.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/StepDataTableDef.h"
#include "tav/data/compati/StrellPacket.h"
#include "tav/net/ServletConstants.h"

#include <tuple>

namespace tav {

using AllRecords = std::tuple<GameDef, DictDef, ExperienceDef, ItemParam, ProbableItemDef, PlayerRankDef, RuleDef,
                              LinearDataTableDef, StepDataTableDef, StrellPacket, BattleRoboData, BattleDeckData,
                              RoboData, DeckData, RefreshCacheDef, AchievementDef, ServletConstants>;

} // namespace tav

#pragma once

#include "tav/data/compati/GhostBattleInfo.h"
#include "tav/data/compati/ZoneDef.h"

#include <memory>

namespace tav {

// "MatchBattleState": the settings' match zone and the reply's match information.
struct MatchBattleArguments {
    std::shared_ptr<ZoneDef> matchZone;
    std::shared_ptr<GhostBattleInfo> ghostBattleInfo;
};

} // namespace tav

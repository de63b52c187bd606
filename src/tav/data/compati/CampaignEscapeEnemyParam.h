// An enemy that enters with a wave and flees after a while unless defeated.
#pragma once

#include "tav/data/compati/CampaignEnemyParam.h"
#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_CAMPAIGNESCAPEENEMYPARAM_FIELDS(F) \
    F(Rec<CampaignEnemyParam>, enemy)          \
    F(I32, wave)                               \
    F(I32, time)

struct CampaignEscapeEnemyParam {
    TAV_RECORD(CampaignEscapeEnemyParam, 41, TAV_CAMPAIGNESCAPEENEMYPARAM_FIELDS)

    // A negative wave index means a wave drawn at random when the battle starts.
    bool entersWithRandomWave() const { return wave < 0; }
};

} // namespace tav

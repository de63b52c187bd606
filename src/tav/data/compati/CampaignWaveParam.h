// One wave of a campaign: when it comes, its enemies, and the energy one of them carries.
#pragma once

#include "tav/data/compati/CampaignEnemyParam.h"
#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_CAMPAIGNWAVEPARAM_FIELDS(F)          \
    F(I32, interval)                             \
    F(RecList<CampaignEnemyParam>, enemies)      \
    F(I32, supplyEnergy)

struct CampaignWaveParam {
    TAV_RECORD(CampaignWaveParam, 20, TAV_CAMPAIGNWAVEPARAM_FIELDS)
};

} // namespace tav

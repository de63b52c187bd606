/*
 * Holds the rank record's codec expansion and turns the ids 0, 1 and 2 into their letters.
 */
#include "tav/data/compati/CampaignClearRankParam.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {

TAV_RECORD_CODEC(CampaignClearRankParam)

std::string CampaignClearRankParam::label() const
{
    switch (id) {
    case RANK_A:
        return "A";
    case RANK_B:
        return "B";
    case RANK_C:
        return "C";
    default:
        return "";
    }
}

} // namespace tav

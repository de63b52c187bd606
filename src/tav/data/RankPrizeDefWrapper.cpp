/*
 * Turns the prize steps of a ranking into place brackets, each ending just before the next begins,
 * and looks up the prize of each by id.
 */
#include "tav/data/RankPrizeDefWrapper.h"

#include "zokr/util/ZoNumber.h"

namespace tav {

std::shared_ptr<RankPrizeDefWrapper> RankPrizeDefWrapper::getRankPrizeDefWrapper(std::shared_ptr<RankPrizeDef> def)
{
    return std::make_shared<RankPrizeDefWrapper>(std::move(def));
}

std::vector<RankPrizeDefWrapper::Bracket> RankPrizeDefWrapper::getRankPrizeList() const
{
    std::vector<Bracket> brackets;
    if (!rankPrizeDef_ || !rankPrizeDef_->rankPrize)
        return brackets;
    const auto& steps = *rankPrizeDef_->rankPrize;
    for (size_t i = 0; i < steps.size(); ++i) {
        Bracket bracket;
        bracket.from = steps[i].key;
        // Steps must be in ascending order of place. Keys 1, 2 and 11 give 1 to 1, 2 to 10, and 11
        // onward with -1 as the open end.
        bracket.to = i + 1 < steps.size() ? steps[i + 1].key - 1 : -1;
        const int32_t prizeId = zokr::ZoNumber::toInt32(steps[i].value);
        if (rankPrizeDef_->prize)
            for (const auto& prize : *rankPrizeDef_->prize)
                if (prize && prize->id == prizeId) {
                    bracket.prize = prize;
                    break;
                }
        // A bracket whose prize id matches nothing is still kept, so the places stay complete.
        brackets.push_back(std::move(bracket));
    }
    return brackets;
}

} // namespace tav

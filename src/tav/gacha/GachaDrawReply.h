// A draw reply of the gacha's packets read into its parts before anything of it is applied: a reply
// of another shape is refused whole, so that nothing of it is credited.
#pragma once

#include "tav/data/compati/Value.h"

#include <memory>
#include <optional>
#include <vector>

namespace tav {

class GachaRewardData;
class RoboData;

struct GachaDrawReply {
    using Robos = std::vector<std::shared_ptr<RoboData>>;

    std::shared_ptr<GachaRewardData> reward;
    Robos oldRobo;
    Robos newRobo;
    Robos oldExtraRobo;
    Robos newExtraRobo;
    // [5], the gacha list as it is now; none when the reply has none or it is null.
    std::optional<Value> gachaList;

    // Raises ResponseMismatchError for a reply that is no list of a reward and four robo lists
    // (and the gacha list when asked for), or whose items and values do not pair up.
    static GachaDrawReply parse(const Value& reply, bool withList);
};

} // namespace tav

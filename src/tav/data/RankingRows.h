// Where the player's own row stands in a ranking's top list, best first: a stale own row is taken
// out wherever it stands; the fresh one is the only row of an empty list, is appended to a short
// list whose last row has more points, and otherwise goes before the first row with equal or fewer
// points, so that it shares the place of the rows it ties with. A full list whose every row has
// more points shows no own row.
#pragma once

#include "tav/data/compati/RankingRecord.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tav {

class RankingRows {
public:
    using Rows = std::vector<std::shared_ptr<RankingRecord>>;

    // Every row of that uid taken out (and empty rows with them).
    static void removeOwn(Rows& rows, int32_t uid);
    // The own row put in after removeOwn; its 1-based position, 0 when it is not shown. A list
    // shorter than `shortList` counts as short.
    static int32_t placeOwn(Rows& rows, std::shared_ptr<RankingRecord> own, size_t shortList);
};

} // namespace tav

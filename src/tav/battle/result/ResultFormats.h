// The numbers and lines the result screens print and the counts they preview, kept apart from the
// screens so that each rule stands in one place.
#pragma once

#include "tav/data/compati/LeagueDef.h"
#include "tav/data/compati/Value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tav {

class ResultFormats {
public:
    // "MM:SS.hh"; the hundredths are rounded up and a full hundred carries into the seconds.
    static std::string clearTime(int32_t ms);
    // A time attack's limit in seconds: "MM : SS . 00".
    static std::string timeLimit(int32_t seconds);
    // A rate in percent as "x" h "." t: the hundredths are cut, not rounded (125 gives x1.2).
    static std::string multiplier(int32_t percent);
    // The wraps a gauge passes from one level (or rank) to another: one fewer when it ends on the
    // cap, where the gauge stops full and that last fill counts as the final wrap.
    static int32_t wrapsBetween(int32_t oldLevel, int32_t newLevel, int32_t maxLevel);
    // The hint shown after a defeat, 1 to the count, from a draw in [0, 1); at least 1.
    static int32_t hintNumber(int32_t hintCount, double draw);
    // The text with its first "%1" (and "%2") replaced in one pass, so that a value
    // holding a placeholder is inserted unchanged.
    static std::string fill(
        const std::string& text, const std::string& first, const std::optional<std::string>& second = std::nullopt);
    static std::string joined(const std::vector<std::string>& parts);

    // What the match result's note line reads from the player's league marks.
    struct MatchMarks {
        int32_t winChain = 0;
        int32_t maxWinChain = 0;
        int32_t storedMaxSeries = 0;
        int32_t storedMaxPoint = 0;
        int32_t leaguePoint = 0;
        int32_t addMatchPoint = 0;
    };
    // The streak note, then the point notes in the league's order; empty without a league.
    static std::vector<std::string> matchNotes(const LeagueDef* league, const MatchMarks& marks);
    // The number a reply leads with: the number itself, or the first element of a list, looked
    // into as deep as lists go; none when there is no number there.
    static std::optional<int32_t> replyCode(const Value& reply);
    // The raid result's prize types: the distinct types in order of first appearance.
    static std::string prizeTypes(const std::optional<std::vector<uint8_t>>& types, int32_t level);
};

} // namespace tav

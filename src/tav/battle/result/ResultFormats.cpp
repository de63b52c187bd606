/*
 * Turns battle figures into printed text and small counts without keeping any state. The sentences
 * come from GameSetting's texts, and matchNotes() and prizeTypes() put their values in through
 * fill(). A missing league, type list or reply number gives an empty result, not an error.
 */
#include "tav/battle/result/ResultFormats.h"

#include "tav/data/GameSetting.h"
#include "tav/data/compati/LeagueWinsRewardDef.h"
#include "tav/data/compati/RewardData.h"

#include <algorithm>
#include <cmath>

namespace tav {

namespace {

// Expects n to be 0 or more, which the callers see to by clamping. Three digits pass uncut, so 100
// minutes print as 100.
std::string twoDigits(int64_t n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

} // namespace

std::string ResultFormats::clearTime(int32_t ms)
{
    // Widened before the 9 is added, so the largest int32_t cannot overflow. 61231 ms gives 6124
    // hundredths and prints as 01:01.24.
    const int64_t hundredths = (int64_t(std::max(ms, 0)) + 9) / 10;
    return twoDigits(hundredths / 6000) + ":" + twoDigits(hundredths % 6000 / 100) + "." + twoDigits(hundredths % 100);
}

std::string ResultFormats::timeLimit(int32_t seconds)
{
    const int32_t s = std::max(seconds, 0);
    return twoDigits(s / 60) + " : " + twoDigits(s % 60) + " . 00";
}

std::string ResultFormats::multiplier(int32_t percent)
{
    // The floor leaves a remainder of 0 to 99, so t is a single digit: 205 gives h = 2 and t = 0,
    // printed as x2.0.
    const int64_t h = int64_t(std::floor(double(percent) / 100));
    const int64_t t = int64_t(std::floor(double(percent - 100 * h) / 10));
    return "x" + std::to_string(h) + "." + std::to_string(t);
}

int32_t ResultFormats::wrapsBetween(int32_t oldLevel, int32_t newLevel, int32_t maxLevel)
{
    // Going from level 3 to 5 counts 2 wraps, but only 1 when 5 is the cap.
    int32_t wraps = newLevel - oldLevel;
    if (wraps > 0 && newLevel >= maxLevel)
        --wraps;
    return wraps;
}

int32_t ResultFormats::hintNumber(int32_t hintCount, double draw)
{
    // With 5 hints a draw of 0.99 gives floor(4.95) = 4 and so hint 5. A count of 0 gives hint 1.
    return 1 + std::max(0, int32_t(std::floor(draw * double(std::max(hintCount, 0)))));
}

std::string ResultFormats::fill(
    const std::string& text, const std::string& first, const std::optional<std::string>& second)
{
    // Both positions are found in the untouched text, then the pieces are copied from left to
    // right: "%1 Lv.%2" with "A%2" and "7" becomes "A%2 Lv.7".
    const size_t one = text.find("%1");
    const size_t two = second ? text.find("%2") : std::string::npos;
    std::string out;
    size_t at = 0;
    auto put = [&](size_t where, const std::string& value) {
        out += text.substr(at, where - at);
        out += value;
        at = where + 2;
    };
    if (one != std::string::npos && (two == std::string::npos || one < two)) {
        put(one, first);
        if (two != std::string::npos)
            put(two, *second);
    } else {
        if (two != std::string::npos)
            put(two, *second);
        if (one != std::string::npos)
            put(one, first);
    }
    return out + text.substr(std::min(at, text.size()));
}

std::string ResultFormats::joined(const std::vector<std::string>& parts)
{
    std::string out;
    for (const auto& part : parts)
        out += (out.empty() ? "" : " / ") + part;
    return out;
}

std::vector<std::string> ResultFormats::matchNotes(const LeagueDef* league, const MatchMarks& marks)
{
    std::vector<std::string> notes;
    if (!league)
        return notes;
    // The streak note needs a new best that lands exactly on a mark, and it prints the current
    // streak.
    if (league->winsReward && marks.maxWinChain > marks.storedMaxSeries
        && std::any_of(league->winsReward->begin(), league->winsReward->end(),
            [&](const auto& mark) { return mark && mark->wins == marks.maxWinChain; }))
        notes.push_back(fill(GameSetting::getUIText("battle.match.clear.wins.desc"), std::to_string(marks.winChain)));
    // Here a mark's wins field is compared with points. With a stored best of 950 and 980 + 50 =
    // 1030 points now, a mark at 1000 is noted and one at 950 is not.
    if (league->pointReward)
        for (const auto& mark : *league->pointReward)
            if (mark && mark->wins > marks.storedMaxPoint && mark->wins <= marks.leaguePoint + marks.addMatchPoint)
                notes.push_back(
                    fill(GameSetting::getUIText("battle.match.clear.point.desc"), std::to_string(mark->wins)));
    return notes;
}

std::optional<int32_t> ResultFormats::replyCode(const Value& reply)
{
    const Value* at = &reply;
    // A reply of [[0, 5], 7] leads to 0. An empty list stops the walk and then fails the number
    // test.
    while (at->isList() && !at->asList().empty())
        at = &at->asList()[0];
    // The range is checked before the cast because converting a double that int32_t cannot hold is
    // undefined.
    if (!at->isNumber() || !std::isfinite(at->asNumber()) || std::fabs(at->asNumber()) > 2147483647.0)
        return std::nullopt;
    return int32_t(at->asNumber());
}

std::string ResultFormats::prizeTypes(const std::optional<std::vector<uint8_t>>& types, int32_t level)
{
    if (!types)
        return "";
    std::vector<int32_t> seen;
    std::vector<std::string> parts;
    for (const uint8_t raw : *types) {
        // The byte is read as signed, so 255 becomes -1 before it is compared with the type
        // constants.
        const int32_t type = int8_t(raw);
        if (std::find(seen.begin(), seen.end(), type) != seen.end())
            continue;
        seen.push_back(type);
        if (type == RewardData::REWARD_TYPE_ESCAPE)
            parts.push_back(GameSetting::getUIText("raid.label.prize.defeat.1"));
        else if (type == RewardData::REWARD_TYPE_DEFEAT)
            parts.push_back(fill(GameSetting::getUIText("raid.label.prize.defeat.2"), std::to_string(level)));
        else
            parts.push_back(GameSetting::getUIText("raid.label.prize.rescue"));
    }
    return joined(parts);
}

} // namespace tav

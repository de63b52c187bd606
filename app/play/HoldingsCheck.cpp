#include "play/HoldingsCheck.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace play {

namespace {

template <class List> std::string listText(const std::optional<List>& list)
{
    std::ostringstream out;
    out << "[";
    if (list)
        for (size_t i = 0; i < list->size(); ++i)
            out << (i ? " " : "") << int((*list)[i]);
    out << "]";
    return out.str();
}

// A list without its trailing zeros: a count never held and one at zero are the same holding.
template <class List> std::optional<List> trimmed(std::optional<List> list)
{
    if (list)
        while (!list->empty() && list->back() == 0)
            list->pop_back();
    return list;
}

// A boost's rest as a player reads it on the boost panel, "29m 58s".
std::string restText(int64_t ms)
{
    const int64_t seconds = (ms + 999) / 1000;
    std::ostringstream out;
    if (seconds >= 3600)
        out << seconds / 3600 << "h ";
    if (seconds >= 60)
        out << (seconds / 60) % 60 << "m ";
    out << seconds % 60 << "s";
    return out.str();
}

HoldingsCheck::Holding boostHolding(const std::optional<std::vector<int32_t>>& times)
{
    std::vector<int64_t> rests;
    if (const auto left = trimmed(times))
        rests.assign(left->begin(), left->end());
    std::ostringstream out;
    out << "[";
    for (size_t i = 0; i < rests.size(); ++i)
        out << (i ? ", " : "") << restText(rests[i]);
    out << "]";
    return {out.str(), std::move(rests)};
}

bool sameHolding(const HoldingsCheck::Holding& a, const HoldingsCheck::Holding& b)
{
    if (!a.restMs || !b.restMs)
        return a.text == b.text;
    if (a.restMs->size() != b.restMs->size())
        return false;
    for (size_t i = 0; i < a.restMs->size(); ++i)
        if (std::abs((*a.restMs)[i] - (*b.restMs)[i]) > HoldingsCheck::REST_SLACK_MS)
            return false;
    return true;
}

} // namespace

HoldingsCheck::Holdings HoldingsCheck::of(const tav::UserData& data)
{
    Holdings holdings;
    holdings["coins"].text = std::to_string(data.money);
    holdings["premium currency paid"].text = std::to_string(data.chargeMetal);
    holdings["premium currency free"].text = std::to_string(data.freeMetal);
    holdings["stamina"].text = data.stamina ? std::to_string(data.stamina->currentValue) : "none";
    holdings["gacha tickets"].text = listText(trimmed(data.gachaTicket));
    holdings["material items"].text = listText(trimmed(data.materialItems));
    holdings["battle items"].text = listText(trimmed(data.battleItems));
    holdings["robos"].text = std::to_string(data.roboMap.size());
    holdings["garage size"].text = std::to_string(data.maxRobos);
    holdings["rank"].text = std::to_string(data.playerRank);
    holdings["upgrades"].text = listText(trimmed(data.upgradeCounts));
    holdings["boost times"] = boostHolding(data.boostRestTimes);
    return holdings;
}

std::optional<tav::UserData> HoldingsCheck::standinRecord(const nlohmann::json& state, int32_t uid, int64_t nowWallMs,
                                                          int32_t staminaChargeMs)
{
    if (!state.is_object() || !state.contains("players") || !state["players"].is_array())
        return std::nullopt;
    for (const auto& player : state["players"]) {
        if (player.value("uid", 0) != uid || !player.contains("data"))
            continue;
        tav::UserData record;
        record.fromJson(nlohmann::ordered_json::parse(player["data"].dump()), "state.players.data");
        // The stand-in charges its stamina when a request asks for it: what it holds now is its
        // last figure plus the points come since, up to the cap.
        auto& stamina = record.stamina;
        const int64_t since = player.value("staminaSinceMs", nowWallMs);
        if (stamina && staminaChargeMs > 0 && stamina->nextChargeTimeRest >= 0
            && stamina->currentValue < stamina->maxChargeableValue && nowWallMs > since) {
            const int64_t points = (nowWallMs - since) / staminaChargeMs;
            stamina->currentValue = int16_t(std::min<int64_t>(stamina->maxChargeableValue, stamina->currentValue + points));
        }
        // What its rank-ups granted reaches the client only with the next reply telling the
        // stamina; until then the client rightly holds that much less.
        if (stamina)
            stamina->currentValue = int16_t(stamina->currentValue - player.value("untoldStamina", 0));
        // Its boosts run down by the same clock, from the request that last touched them.
        const int64_t boostsSince = player.value("boostsSinceMs", nowWallMs);
        if (record.boostRestTimes && nowWallMs > boostsSince)
            for (int32_t& rest : *record.boostRestTimes)
                rest = int32_t(std::max<int64_t>(0, rest - (nowWallMs - boostsSince)));
        return record;
    }
    return std::nullopt;
}

std::vector<std::string> HoldingsCheck::differences(const Holdings& client, const Holdings& standin)
{
    std::vector<std::string> lines;
    for (const auto& [name, held] : client) {
        const auto theirs = standin.find(name);
        const Holding other = theirs == standin.end() ? Holding{"nothing", std::nullopt} : theirs->second;
        if (!sameHolding(held, other))
            lines.push_back(name + ": the client holds " + held.text + ", the stand-in " + other.text);
    }
    return lines;
}

} // namespace play

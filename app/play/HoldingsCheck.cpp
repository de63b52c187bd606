#include "play/HoldingsCheck.h"

#include <nlohmann/json.hpp>

#include <algorithm>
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

} // namespace

HoldingsCheck::Holdings HoldingsCheck::of(const tav::UserData& data)
{
    Holdings holdings;
    holdings["coins"] = std::to_string(data.money);
    holdings["premium currency paid"] = std::to_string(data.chargeMetal);
    holdings["premium currency free"] = std::to_string(data.freeMetal);
    holdings["stamina"] = data.stamina ? std::to_string(data.stamina->currentValue) : "none";
    holdings["gacha tickets"] = listText(trimmed(data.gachaTicket));
    holdings["material items"] = listText(trimmed(data.materialItems));
    holdings["battle items"] = listText(trimmed(data.battleItems));
    holdings["robos"] = std::to_string(data.roboMap.size());
    holdings["garage size"] = std::to_string(data.maxRobos);
    holdings["rank"] = std::to_string(data.playerRank);
    holdings["upgrades"] = listText(trimmed(data.upgradeCounts));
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
        return record;
    }
    return std::nullopt;
}

std::vector<std::string> HoldingsCheck::differences(const Holdings& client, const Holdings& standin)
{
    std::vector<std::string> lines;
    for (const auto& [name, held] : client) {
        const auto theirs = standin.find(name);
        const std::string other = theirs == standin.end() ? "nothing" : theirs->second;
        if (held != other)
            lines.push_back(name + ": the client holds " + held + ", the stand-in " + other);
    }
    return lines;
}

} // namespace play

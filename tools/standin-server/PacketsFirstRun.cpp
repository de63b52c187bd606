// The first run's packets: the name a new player chooses.
#include "GameModel.h"

#include "tav/data/compati/FirstLoginInfo.h"
#include "tav/data/compati/ServletConstants.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace standin {

namespace {

using tav::Value;

constexpr int32_t ACCEPTED = 0;
constexpr int32_t REFUSED = 1;
constexpr size_t SHORTEST_NAME = 2;
constexpr size_t LONGEST_NAME = 10;
constexpr int32_t HOUR_MS = 3600000;

// UTF-16 units, as names are counted.
size_t utf16Length(const std::string& text)
{
    size_t units = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) == 0x80)
            continue;
        units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// The offset the server keeps for a device's time-zone designation.
int32_t offsetOf(const std::string& zone)
{
    if (zone == "JST" || zone == "KST")
        return 9 * HOUR_MS;
    if (zone == "CET")
        return 1 * HOUR_MS;
    return 0;
}

// [result, time-zone offset in ms]: 0 and the offset for an accepted name. A player who has a name
// already, a name of the wrong length or one with a word of the scenario's "badWords" is refused.
Value firstLoginInfo(PacketCall& call)
{
    const auto info = call.packet.payloadObj0.recordAs<tav::FirstLoginInfo>();
    auto refused = [] { return Value::list({Value::number(REFUSED)}); };
    if (!info || !call.player.data->playerName.empty())
        return refused();
    const size_t length = utf16Length(trimmed(info->name));
    if (length < SHORTEST_NAME || length > LONGEST_NAME)
        return refused();
    const std::string name = lower(info->name);
    for (const auto& word : call.scenario.value("badWords", nlohmann::json::array()))
        if (word.is_string() && !word.get<std::string>().empty() && name.find(lower(word.get<std::string>())) != std::string::npos)
            return refused();
    const int32_t offset = offsetOf(info->timeZone);
    call.player.data->playerName = info->name;
    call.player.data->timeZoneOffset = offset;
    if (!info->locale.empty())
        call.player.data->locale = info->locale;
    return Value::list({Value::number(ACCEPTED), Value::number(offset)});
}

} // namespace

void addFirstRunPackets(std::map<int32_t, PacketHandler>& handlers)
{
    handlers[tav::ServletConstants::PACKET_FIRSTLOGIN_INFO] = firstLoginInfo;
}

} // namespace standin

// The present box: what the server holds for the player (the scenario's "presents", or a few of
// its own), listed whole, and taken one or all at once: each present is granted into the holdings
// once and leaves the box, but one that would pass a cap of the player stays.
#include "GameModel.h"

#include "tav/data/compati/RecordCodec.h"
#include "tav/data/compati/ServletConstants.h"

#include <algorithm>
#include <chrono>

namespace standin {

namespace {

using nlohmann::json;
using tav::ReceivedSystemMailData;
using tav::Value;

constexpr double HOUR_MS = 3600000.0;
constexpr int32_t ALL = -1;

// The wall clock in epoch milliseconds, moved by the player's timeZoneOffset, so the result reads
// as the player's local time. Without player data the offset is 0. A double holds the value, which
// is far too large for an int32_t.
double zoneNow(const PacketCall& call)
{
    using namespace std::chrono;
    const double epoch = double(duration_cast<milliseconds>(GameClock::wallNow().time_since_epoch()).count());
    return epoch + (call.player.data ? call.player.data->timeZoneOffset : 0);
}

// Used when the scenario has no "presents" entry; an empty array there gives an empty box instead.
// The last entry has no item and is only a message.
const json DEFAULT_PRESENTS = json::array({
    {{"type", 0}, {"item", {{"kind", 1}, {"id", 500}, {"num", 1}}}, {"message", {{"ja", "はじめの一週間の贈り物です。"}, {"en", "A gift for your first week."}}}, {"hoursAgo", 30}},
    {{"type", 0}, {"item", {{"kind", 3}, {"id", 10}, {"num", 1}}}, {"message", {{"ja", "これからの旅にスタミナを。"}, {"en", "Stamina for the road ahead."}}}, {"hoursAgo", 5}},
    {{"type", 1}, {"message", {{"ja", "遊んでくれてありがとう！"}, {"en", "Thank you for playing!"}}}, {"hoursAgo", 2}},
});

void seedPresents(PacketCall& call)
{
    auto& player = call.player;
    if (player.presentsSeeded)
        return;
    // Set before the loop, because addPresent calls back into this function; with the flag still
    // false the two would call each other without end.
    player.presentsSeeded = true;
    const json entries = call.scenario.is_object() && call.scenario.contains("presents") ? call.scenario["presents"] : DEFAULT_PRESENTS;
    if (!entries.is_array())
        return;
    for (const auto& entry : entries)
        addPresent(call, entry);
}

// Each present is copied, so the reply doesn't share its records with the player's box.
Value listOf(const std::vector<std::shared_ptr<ReceivedSystemMailData>>& presents)
{
    Value::List list;
    for (const auto& present : presents)
        list.push_back(Value::record(std::make_shared<ReceivedSystemMailData>(*present)));
    return Value::list(std::move(list));
}

Value presentList(PacketCall& call)
{
    seedPresents(call);
    return listOf(call.player.presents);
}

// [left, received, values, robos before, robos after]: the one present of the key, or every one.
Value takePresents(PacketCall& call)
{
    seedPresents(call);
    const auto& ints = call.packet.payloadInt;
    const int32_t key = ints && !ints->empty() ? (*ints)[0] : 0;
    std::vector<std::shared_ptr<ReceivedSystemMailData>> left;
    std::vector<std::shared_ptr<ReceivedSystemMailData>> received;
    Value::List values;
    for (const auto& present : call.player.presents) {
        const bool asked = key == ALL || present->uniqueKey == key;
        // The cap is asked anew for each present, after the earlier ones were granted, so taking
        // all can accept the first robo and leave the next in the box.
        if (!asked || (present->item && atCap(call, *present->item))) {
            left.push_back(present);
            continue;
        }
        // A message without an item adds an empty value, which keeps values and received parallel
        // by index.
        values.push_back(present->item ? grantItem(call, *present->item) : Value());
        received.push_back(present);
    }
    // Replaced only after the loop, which is still walking the old list until then.
    call.player.presents = left;
    return Value::list({listOf(left), listOf(received), Value::list(std::move(values)), Value(), Value()});
}

} // namespace

// Kinds other than robo and stamina are never held back.
bool atCap(PacketCall& call, const tav::ItemParam& item)
{
    const auto& data = *call.player.data;
    if (item.kind == tav::ItemParam::KIND_ROBO)
        return int32_t(data.roboMap.size()) >= data.maxRobos;
    if (item.kind == tav::ItemParam::KIND_STAMINA)
        return data.stamina && data.stamina->currentValue >= call.scenario.value("staminaCap", 999);
    return false;
}

bool readsJapanese(const PacketCall& call)
{
    // A prefix test: rfind from position 0 can match only at the start, so "ja" and "ja_JP" both
    // pass. Without player data the answer is false, which means English.
    return call.player.data && call.player.data->locale.rfind("ja", 0) == 0;
}

std::string inPlayersLanguage(const PacketCall& call, const json& text)
{
    if (text.is_string())
        return text.get<std::string>();
    if (!text.is_object())
        return "";
    const bool japanese = readsJapanese(call);
    // The other language stands in when the player's own is absent or isn't a string.
    for (const char* language : {japanese ? "ja" : "en", japanese ? "en" : "ja"})
        if (const auto it = text.find(language); it != text.end() && it->is_string())
            return it->get<std::string>();
    return "";
}

const json& worldWords(const PacketCall& call)
{
    // Static because the function returns a reference, which must outlive the call.
    static const json none = json::object();
    const json& texts = call.game.worldTexts();
    const auto table = texts.find(readsJapanese(call) ? "ja" : "en");
    return table != texts.end() && table->is_object() ? *table : none;
}

std::string worldWord(const PacketCall& call, const std::string& key, const std::map<std::string, std::string>& fills)
{
    const json& words = worldWords(call);
    const auto found = words.find(key);
    if (found == words.end() || !found->is_string())
        return "";
    std::string text = found->get<std::string>();
    for (const auto& [name, value] : fills) {
        const std::string mark = "{" + name + "}";
        // The search goes on behind the inserted value, so a value that contains its own mark
        // isn't replaced again forever.
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    }
    return text;
}

std::vector<std::string> worldWordList(const PacketCall& call, const std::string& key)
{
    std::vector<std::string> list;
    const json& words = worldWords(call);
    if (const auto found = words.find(key); found != words.end() && found->is_array())
        for (const auto& text : *found)
            if (text.is_string())
                list.push_back(text.get<std::string>());
    return list;
}

void addPresent(PacketCall& call, const json& entry)
{
    if (!entry.is_object())
        return;
    // The starting presents go in first and get the lower keys. During the seeding itself this
    // returns at once.
    seedPresents(call);
    json members = {{"type", ReceivedSystemMailData::TYPE_PRESENT}, {"title", ""}, {"url", ""}, {"message", ""}};
    members.update(entry);
    // The language is settled here, when the present is added; a later change of locale leaves the
    // stored text as it is.
    for (const char* key : {"message", "title"})
        members[key] = inPlayersLanguage(call, members[key]);
    const double hoursAgo = members.value("hoursAgo", 1.0);
    members.erase("hoursAgo");
    // Set after the merge, so an entry can't bring its own key or time. With hoursAgo 30 the
    // present is dated 30 x 3600000 = 108000000 ms back.
    members["uniqueKey"] = call.player.nextUniqueKey++;
    members["receivedTime"] = zoneNow(call) - hoursAgo * HOUR_MS;
    // An entry that doesn't decode to this record type is left out, though its key is used up.
    if (auto present = tav::RecordCodec::valueFromJson(tav::Json(json{{"ReceivedSystemMailData", members}}), "presents")
                           .recordAs<ReceivedSystemMailData>())
        call.player.presents.push_back(std::move(present));
}

int32_t presentCount(PacketCall& call)
{
    // Seeding first makes the count right even before the box was ever listed.
    seedPresents(call);
    return int32_t(call.player.presents.size());
}

void addPresentPackets(std::map<int32_t, PacketHandler>& handlers)
{
    handlers[tav::ServletConstants::PACKET_PRESENT_LIST] = presentList;
    handlers[tav::ServletConstants::PACKET_PRESENT_GET] = takePresents;
}

} // namespace standin

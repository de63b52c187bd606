/*
 * Resolves an attribution event to its configured token pair. Each accessor passes its own name,
 * and for keyed events a key, to lookup, which checks the key against the fixed tables before it
 * reads the configuration. The tables decide which events exist and the configuration only
 * supplies their tokens, so a configured key that the tables lack is never returned. Missing or
 * misshapen configuration gives none and raises no error.
 */
#include "tanative/ane/AttributionTrackingConstants.h"

#include "platform/config/Config.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

namespace tanative {

namespace {

struct Table {
    const char* name;
    // Empty for a single pair.
    std::vector<std::string> keys;
};

// Writes ids in the same decimal form the accessors get from std::to_string, so the two compare
// equal as text.
std::vector<std::string> numbers(std::initializer_list<int> ids)
{
    std::vector<std::string> keys;
    for (int id : ids)
        keys.push_back(std::to_string(id));
    return keys;
}

const std::vector<Table>& tables()
{
    // Built once on the first call and kept for the life of the process, so references into it
    // stay valid.
    static const std::vector<Table> all{
        {"TRACK_AGREED_SERVICE", {}},
        {"TRACK_INPUTED_PLAYERNAME", {}},
        {"TRACK_OPENING_END", {}},
        {"TRACK_TUTORIAL_GUIDE1", {}},
        {"TRACK_TUTORIAL_GUIDE2", {}},
        {"TRACK_TUTORIAL_GUIDE3", {}},
        {"TRACK_TUTORIAL_STAGE", {"10start", "10result", "20start", "20result", "30start", "30result", "31start",
             "31result", "32start", "32result", "40start", "40result", "41start", "41result", "42start", "42result",
             "50start", "50result", "51start", "51result", "52start", "52result"}},
        {"TRACK_TUTORIAL_END", {}},
        {"TRACK_LOGIN", {}},
        {"TRACK_PLANET_CLEAR", numbers({1, 2, 3, 4, 5, 6, 7, 8, 9, 100, 101, 102, 110, 111, 203, 205})},
        {"TRACK_UPGRADE", numbers({1, 2, 3, 4, 5, 6})},
        {"TRACK_GACHA_PLAY", numbers({1, 2, 3, 4, 5, 11})},
        {"TRACK_REWARD_BOOST", numbers({1, 2, 3, 4})},
        {"TRACK_COIN_SHOP", numbers({0, 1, 2, 3, 4})},
        {"TRACK_STAMINA_SHOP", numbers({0, 1, 2, 3, 4})},
        {"TRACK_RM_CHARGE", [] {
             // Built in a lambda because this list mixes numeric amounts with one word.
             auto keys = numbers({6, 36, 75, 140, 320, 440, 920, 1900});
             keys.push_back(AttributionTrackingConstants::RM_CHARGE_UNKNOWN);
             return keys;
         }()},
    };
    return all;
}

const Table& table(const std::string& name)
{
    const auto& all = tables();
    // The result is dereferenced without a check for the end, so the name must be in the list. A
    // new accessor therefore needs its entry in tables() as well.
    return *std::find_if(all.begin(), all.end(), [&](const Table& t) { return name == t.name; });
}

AttributionTrackingConstants::Pair pairFrom(const nlohmann::json& value)
{
    // Order carries the meaning: ["a1", "i1"] gives android "a1" and ios "i1". Another length, or
    // an element that is not a string, gives none.
    if (!value.is_array() || value.size() != 2 || !value[0].is_string() || !value[1].is_string())
        return std::nullopt;
    return AttributionTokenPair{value[0].get<std::string>(), value[1].get<std::string>()};
}

// The configured pair of a table entry; `key` is empty for a single pair.
AttributionTrackingConstants::Pair lookup(const std::string& name, const std::string& key = "")
{
    const Table& entry = table(name);
    // Planet 10 becomes "10", which is not in its list, so the answer is none whatever the
    // configuration says. A non-empty key for a single-pair event also ends here, as its list is
    // empty.
    if (!key.empty() && std::find(entry.keys.begin(), entry.keys.end(), key) == entry.keys.end())
        return std::nullopt;
    auto tokens = plat::Config::instance().get("attribution.eventTokens");
    if (!tokens || !tokens->is_object() || !tokens->contains(name))
        return std::nullopt;
    const auto& value = tokens->at(name);
    // A single event has its pair directly under its name, while a keyed one has an object there
    // with a pair for each key. An empty key passed for a keyed event therefore meets an object
    // and gives none.
    if (key.empty())
        return pairFrom(value);
    if (!value.is_object() || !value.contains(key))
        return std::nullopt;
    return pairFrom(value.at(key));
}

} // namespace

using Pair = AttributionTrackingConstants::Pair;

Pair AttributionTrackingConstants::TRACK_AGREED_SERVICE() { return lookup("TRACK_AGREED_SERVICE"); }
Pair AttributionTrackingConstants::TRACK_INPUTED_PLAYERNAME() { return lookup("TRACK_INPUTED_PLAYERNAME"); }
Pair AttributionTrackingConstants::TRACK_OPENING_END() { return lookup("TRACK_OPENING_END"); }
Pair AttributionTrackingConstants::TRACK_TUTORIAL_GUIDE1() { return lookup("TRACK_TUTORIAL_GUIDE1"); }
Pair AttributionTrackingConstants::TRACK_TUTORIAL_GUIDE2() { return lookup("TRACK_TUTORIAL_GUIDE2"); }
Pair AttributionTrackingConstants::TRACK_TUTORIAL_GUIDE3() { return lookup("TRACK_TUTORIAL_GUIDE3"); }
// The caller builds the key: zone 3, campaign index 1 and "start" make "31start". Unlisted text
// gives none.
Pair AttributionTrackingConstants::TRACK_TUTORIAL_STAGE(const std::string& key) { return lookup("TRACK_TUTORIAL_STAGE", key); }
Pair AttributionTrackingConstants::TRACK_TUTORIAL_END() { return lookup("TRACK_TUTORIAL_END"); }
Pair AttributionTrackingConstants::TRACK_LOGIN() { return lookup("TRACK_LOGIN"); }
Pair AttributionTrackingConstants::TRACK_PLANET_CLEAR(int planetId) { return lookup("TRACK_PLANET_CLEAR", std::to_string(planetId)); }
Pair AttributionTrackingConstants::TRACK_UPGRADE(int upgradeId) { return lookup("TRACK_UPGRADE", std::to_string(upgradeId)); }
Pair AttributionTrackingConstants::TRACK_GACHA_PLAY(int gachaId) { return lookup("TRACK_GACHA_PLAY", std::to_string(gachaId)); }
Pair AttributionTrackingConstants::TRACK_REWARD_BOOST(int itemId) { return lookup("TRACK_REWARD_BOOST", std::to_string(itemId)); }
Pair AttributionTrackingConstants::TRACK_COIN_SHOP(int offerId) { return lookup("TRACK_COIN_SHOP", std::to_string(offerId)); }
Pair AttributionTrackingConstants::TRACK_STAMINA_SHOP(int offerId) { return lookup("TRACK_STAMINA_SHOP", std::to_string(offerId)); }
// An amount outside the list gives none and does not fall back to the unknown entry, which has its
// own accessor below.
Pair AttributionTrackingConstants::TRACK_RM_CHARGE(int amount) { return lookup("TRACK_RM_CHARGE", std::to_string(amount)); }
Pair AttributionTrackingConstants::TRACK_RM_CHARGE_UNKNOWN() { return lookup("TRACK_RM_CHARGE", RM_CHARGE_UNKNOWN); }

int AttributionTrackingConstants::pairCount()
{
    int count = 0;
    // An empty key list stands for one pair. The eight single events and 73 keys make 81, whatever
    // the configuration supplies.
    for (const auto& entry : tables())
        count += entry.keys.empty() ? 1 : static_cast<int>(entry.keys.size());
    return count;
}

} // namespace tanative

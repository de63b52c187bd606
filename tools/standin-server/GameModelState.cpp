// The game model's players as a JSON state, so that a stand-in started again knows them.
#include "GameModel.h"

#include "tav/data/compati/RecordCodec.h"

#include <stdexcept>

namespace standin {

namespace {

using json = nlohmann::json;

// The model's times are on the steady clock, which starts again with the process: the state keeps
// them on the wall clock, so that the time the server was down counts as it would for a server
// that kept running (stamina charges, codes expire).
int64_t wallMillisOf(std::chrono::steady_clock::time_point then)
{
    // A steady time point has no date of its own, so its age is taken first and then counted back
    // from the wall clock. A charge that began 90 s ago, at wall time 1,000,000 ms, is stored as
    // 910,000.
    const auto ago = GameClock::now() - then;
    return std::chrono::duration_cast<std::chrono::milliseconds>((GameClock::wallNow() - ago).time_since_epoch())
        .count();
}

// Inverse of wallMillisOf, with the clocks read anew. The stored 910,000 read back at wall time
// 1,060,000 is 150 s old, so the 60 s in between count as elapsed.
std::chrono::steady_clock::time_point steadyTimeOf(int64_t wallMillis)
{
    const auto ago = GameClock::wallNow() - std::chrono::system_clock::time_point(std::chrono::milliseconds(wallMillis));
    // The cast is needed because the two clocks may count in different units, and the difference
    // has to fit the steady clock's own time point.
    return GameClock::now() - std::chrono::duration_cast<std::chrono::steady_clock::duration>(ago);
}

// The records read tav::Json while the state is nlohmann's json, two separate types, so the value
// crosses over as text. Whatever parse or fromJson throws passes through to the caller of restore.
template <class Record> std::shared_ptr<Record> recordFrom(const json& value, const std::string& path)
{
    auto record = std::make_shared<Record>();
    record->fromJson(tav::Json::parse(value.dump()), path);
    return record;
}

// The same crossing the other way: the record's own JSON text is parsed into the json type the
// state is built from.
template <class Record> json recordJson(const Record& record)
{
    return json::parse(record.toJson().dump());
}

} // namespace

json GameModel::state() const
{
    json players = json::array();
    for (const auto& [uid, player] : players_) {
        // restore demands "data" of every entry, so a player without it is left out here rather
        // than written as an entry that could not be read back.
        if (!player.data)
            continue;
        // Empty pointers are dropped, since recordJson needs a record to read. The list closes up,
        // so a position in it may differ after a restore.
        json follows = json::array();
        for (const auto& follow : player.follows)
            if (follow)
                follows.push_back(recordJson(*follow));
        json people = json::array();
        for (const auto& person : player.people)
            if (person)
                people.push_back(recordJson(*person));
        // JSON object keys are texts, so the uid becomes one here and restore turns it back with
        // stoi. The loop's uid hides the player's own until the loop ends.
        json followerCounts = json::object();
        for (const auto& [uid, count] : player.followerCounts)
            followerCounts[std::to_string(uid)] = count;
        // The claimed steps and the missions listed once, as [type, id, step] and [type, id].
        json missionSteps = json::array();
        for (const auto& [mission, step] : player.missionSteps)
            missionSteps.push_back({mission.first, mission.second, step});
        // The key is the pair countClear uses, zone id and campaign index, which cannot be an
        // object key. Campaign 3 of zone 12 won twice becomes [12, 3, 2].
        json clearCounts = json::array();
        for (const auto& [campaign, count] : player.clearCounts)
            clearCounts.push_back({campaign.first, campaign.second, count});
        json missionsListed = json::array();
        // A braced pair turns into a JSON object only if its parts are themselves pairs led by a
        // text; two numbers stay an array, which restore reads by position.
        for (const auto& [type, id] : player.missionsListed)
            missionsListed.push_back({type, id});
        // The key names must match those in restore, where a missing optional key quietly falls
        // back to a default. The entered battle and the drop stream are not written, so a restored
        // player has what a new Player has for them.
        players.push_back({{"uid", uid},
                           {"uiid", player.uiid},
                           {"data", recordJson(*player.data)},
                           {"follows", follows},
                           {"sentMails", player.sentMails},
                           {"rescueRequests", player.rescueRequests},
                           {"retriesUsed", player.retriesUsed},
                           {"staminaSinceMs", wallMillisOf(player.staminaSince)},
                           {"untoldStamina", player.untoldStamina},
                           {"boostsSinceMs", wallMillisOf(player.boostsSince)},
                           {"presentDays", player.presentDays},
                           {"presentDay", player.presentDay},
                           {"nextUniqueKey", player.nextUniqueKey},
                           {"friendsSeeded", player.friendsSeeded},
                           {"people", people},
                           {"followers", player.followers},
                           {"followerCounts", followerCounts},
                           {"peopleSeeded", player.peopleSeeded},
                           {"usedPresentCodes", player.usedPresentCodes},
                           {"missionCounts", player.missionCounts},
                           {"missionSteps", missionSteps},
                           {"missionsListed", missionsListed},
                           {"missionDay", player.missionDay},
                           {"clearCounts", clearCounts}});
    }
    json codes = json::object();
    for (const auto& [code, issued] : codes_)
        codes[code] = {{"uid", issued.uid}, {"salt", issued.salt}, {"passwordHash", issued.passwordHash},
                       {"issuedMs", wallMillisOf(issued.issued)}};
    // The device table is not written, because restore rebuilds it from the uiid of each player.
    return {{"nextUid", nextUid_}, {"issued", issued_}, {"seeded", seeded_},
            {"players", players}, {"codes", codes}, {"links", links_}, {"redeemedOrders", redeemedOrders_}};
}

// Replaces the model's state rather than merging into it. Players and codes are first read into
// locals, so an entry among them that throws leaves the members as they were.
void GameModel::restore(const json& state)
{
    // The object test comes first because value() throws its own type error on anything else. A
    // missing "players" yields null and is refused, while an empty array is accepted and leaves
    // the model without players.
    if (!state.is_object() || !state.value("players", json()).is_array())
        throw std::runtime_error("the state has no players");
    std::map<int32_t, Player> players;
    std::map<std::string, int32_t> devices;
    for (const json& entry : state["players"]) {
        Player player;
        // The uid, uiid and data are read with at() and must be present. The fields after them
        // have fallbacks, so an entry that lacks some of those still loads.
        player.uid = entry.at("uid").get<int32_t>();
        player.uiid = entry.at("uiid").get<std::string>();
        // The path names the player by uid and not by position in the array, as in
        // state.players[7].data.
        const std::string path = "state.players[" + std::to_string(player.uid) + "]";
        player.data = recordFrom<tav::UserData>(entry.at("data"), path + ".data");
        for (const json& follow : entry.value("follows", json::array()))
            player.follows.push_back(recordFrom<tav::UserProfileData>(follow, path + ".follows"));
        // Passing the new player's own field as the default gives value() the right type and keeps
        // the initial value when the key is absent.
        player.sentMails = entry.value("sentMails", player.sentMails);
        player.rescueRequests = entry.value("rescueRequests", player.rescueRequests);
        player.retriesUsed = entry.value("retriesUsed", 0);
        // The default goes to wall time and back, so without the key the new player's start time
        // survives, give or take the rounding to milliseconds.
        player.staminaSince = steadyTimeOf(entry.value("staminaSinceMs", wallMillisOf(player.staminaSince)));
        player.untoldStamina = entry.value("untoldStamina", 0);
        player.boostsSince = steadyTimeOf(entry.value("boostsSinceMs", wallMillisOf(player.boostsSince)));
        player.presentDays = entry.value("presentDays", 0);
        // The day of -1 matches no current day, so dailyPresent gives a present on the next
        // arrival. The int64_t also sets the type value() reads.
        player.presentDay = entry.value("presentDay", int64_t(-1));
        // grantItem numbers new robos and cubes from this counter. Were it to start low again, a
        // new robo could get the key of one already owned.
        player.nextUniqueKey = entry.value("nextUniqueKey", player.nextUniqueKey);
        player.friendsSeeded = entry.value("friendsSeeded", false);
        for (const json& person : entry.value("people", json::array()))
            player.people.push_back(recordFrom<tav::UserProfileData>(person, path + ".people"));
        player.followers = entry.value("followers", player.followers);
        // The object needs a name of its own: items() only refers to it, and a temporary inside
        // the loop header could be gone before the first pass.
        const json counts = entry.value("followerCounts", json::object());
        for (const auto& [uid, count] : counts.items())
            player.followerCounts[std::stoi(uid)] = count.get<int32_t>();
        player.peopleSeeded = entry.value("peopleSeeded", false);
        player.usedPresentCodes = entry.value("usedPresentCodes", player.usedPresentCodes);
        player.missionCounts = entry.value("missionCounts", player.missionCounts);
        for (const json& step : entry.value("missionSteps", json::array()))
            player.missionSteps[{step.at(0).get<int32_t>(), step.at(1).get<int32_t>()}] = step.at(2).get<int32_t>();
        for (const json& listed : entry.value("missionsListed", json::array()))
            player.missionsListed.insert({listed.at(0).get<int32_t>(), listed.at(1).get<int32_t>()});
        player.missionDay = entry.value("missionDay", int64_t(-1));
        // The counts decide which special reward is due: with 2 restored, the next win is the
        // third and earns the prize whose clearNum is 3.
        for (const json& count : entry.value("clearCounts", json::array()))
            player.clearCounts[{count.at(0).get<int32_t>(), count.at(1).get<int32_t>()}] = count.at(2).get<int32_t>();
        // This comes before the move below, which may leave the uiid empty.
        devices[player.uiid] = player.uid;
        players[player.uid] = std::move(player);
    }
    std::map<std::string, IssuedCode> codes;
    // Held in a variable for the same reason as the follower counts. A code's four fields have no
    // fallback, so one that is incomplete ends the restore.
    const json storedCodes = state.value("codes", json::object());
    for (const auto& [code, issued] : storedCodes.items())
        codes[code] = IssuedCode{issued.at("uid").get<int32_t>(), issued.at("salt").get<std::string>(),
                                 issued.at("passwordHash").get<std::string>(),
                                 steadyTimeOf(issued.at("issuedMs").get<int64_t>())};
    players_ = std::move(players);
    devices_ = std::move(devices);
    codes_ = std::move(codes);
    // From here on a missing key means an empty set, an empty map or false, not the value the
    // model held before.
    issued_ = state.value("issued", std::set<std::string>{});
    links_ = state.value("links", std::map<std::string, int32_t>{});
    seeded_ = state.value("seeded", false);
    // A store order credited before the restart stays credited: a resent receipt pays once.
    redeemedOrders_ = state.value("redeemedOrders", std::set<std::string>{});
    // Without a stored counter, numbering goes on after the highest uid, the last key of the
    // ordered map: players 1, 4 and 9 give 10, no players give 1. This reads players_, so it must
    // follow its assignment.
    nextUid_ = state.value("nextUid", int32_t(players_.empty() ? 1 : players_.rbegin()->first + 1));
}

} // namespace standin

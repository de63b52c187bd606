// What the login data carries of the friends feature: the players the player follows and the
// events running for the player, each with its banner.
#include "GameModel.h"

#include "tav/data/compati/EventBannerData.h"
#include "tav/data/compati/RecordCodec.h"
#include "tav/data/compati/ServletConstants.h"

#include <chrono>

namespace standin {

namespace {

using tav::Value;

// 1 January 2100 on the zone clock: an event without an end of its own runs for the whole run.
constexpr double FAR_FUTURE = 4102444800000.0;

// Wraps the members in an object keyed by the record name, has the codec decode it and casts the
// result to R. Both callers skip a null result.
template <class R> std::shared_ptr<R> recordOf(const char* name, const nlohmann::json& members, const std::string& path)
{
    return tav::RecordCodec::valueFromJson(tav::Json(nlohmann::json{{name, members}}), path).template recordAs<R>();
}

double nowMillis()
{
    using namespace std::chrono;
    return double(duration_cast<milliseconds>(GameClock::wallNow().time_since_epoch()).count());
}

} // namespace

void seedFriends(PacketCall& call)
{
    // The flag is set before the scenario is looked at, so a player without a friends list counts
    // as seeded too, and a later call cannot append the same follows twice.
    if (call.player.friendsSeeded)
        return;
    call.player.friendsSeeded = true;
    if (!call.scenario.is_object() || !call.scenario.contains("friends") || !call.scenario["friends"].is_array())
        return;
    for (const auto& entry : call.scenario["friends"]) {
        // Played a few hours ago unless the scenario says otherwise.
        nlohmann::json members = {{"followState", tav::UserProfileData::FOLLOWSTATE_FOLLOW}, {"playerName", worldWord(call, "defaultFriend")},
                                  {"lastPlayTime", nowMillis() - 3 * 3600000.0}};
        // An entry overrides the defaults key by key: one that gives just a playerName keeps the
        // follow state and the play time. An entry that is no object still adds a friend made of
        // the defaults.
        if (entry.is_object())
            members.update(entry);
        if (auto profile = recordOf<tav::UserProfileData>("UserProfileData", members, "friends"))
            call.player.follows.push_back(std::move(profile));
    }
}

Value friendList(PacketCall& call)
{
    // Seeding on demand makes the list complete whether or not the follows were asked for before.
    seedFriends(call);
    Value::List list;
    for (const auto& profile : call.player.follows)
        if (profile)
            list.push_back(Value::record(profile));
    return Value::list(std::move(list));
}

// Builds new records from the scenario on each call; unlike the follows, nothing is kept on the
// player.
std::vector<std::shared_ptr<tav::EventBannerData>> scenarioEvents(PacketCall& call)
{
    std::vector<std::shared_ptr<tav::EventBannerData>> events;
    if (!call.scenario.is_object() || !call.scenario.contains("events") || !call.scenario["events"].is_array())
        return events;
    int32_t eventId = 0;
    for (const auto& entry : call.scenario["events"]) {
        // Ids count from 1 by position in the scenario, so an entry that yields no record still
        // uses up its number. An entry with an eventId of its own replaces the number without
        // shifting the others.
        ++eventId;
        nlohmann::json members = {{"bannerID", "event1"},   {"planetID", -1},           {"visible", true},
                                  {"startEpocTime", -1},    {"limitEpocTime", FAR_FUTURE}, {"eventId", eventId},
                                  {"finishType", tav::EventBannerData::FINISH_TYPE_LIMIT}, {"finishTime", FAR_FUTURE}};
        if (entry.is_object())
            members.update(entry);
        if (auto event = recordOf<tav::EventBannerData>("EventBannerData", members, "events"))
            events.push_back(std::move(event));
    }
    return events;
}

void addEventExtras(PacketCall& call)
{
    // Without an events array no extra is added at all, while an empty array still adds one with
    // an empty list.
    if (!call.scenario.is_object() || !call.scenario.contains("events") || !call.scenario["events"].is_array())
        return;
    Value::List events;
    for (auto& event : scenarioEvents(call))
        events.push_back(Value::record(std::move(event)));
    call.extras.push_back(
        Value::list({Value::text(tav::ServletConstants::RESPONSE_EXTRA_EVENTDATA), Value::list(std::move(events))}));
}

} // namespace standin

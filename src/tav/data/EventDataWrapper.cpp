/*
 * Answers questions about the player's event list by walking it afresh on each call and keeping
 * the entries that have a record, match a type and have not finished. The list and the clock both
 * come from UserDataWrapper::wrapper, so an answer can change between two calls. What a bonus or
 * reward event applies to sits in positional parameters: the zone or planet at 0, the campaign at
 * 1, and the bonus or the item from 2 on. Planet events may use -1 at 0 and 1 to mean any, while
 * zone events are compared exactly.
 */
#include "tav/data/EventDataWrapper.h"

#include "tav/common/TimeZoneUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/EventBannerSettingDef.h"

#include <cstdio>

namespace tav {

namespace {

constexpr int32_t ANY = -1;

// Calls fn for every running event of the type, in list order.
template <class Fn>
void forRunning(int32_t type, Fn fn)
{
    const auto& events = UserDataWrapper::wrapper.getEnableEventData();
    if (!events)
        return;
    for (const auto& event : *events)
        if (event && event->getData() && event->getType() == type && event->isRunning())
            fn(*event);
}

// The wildcard counts only on the event's side: value is the event's parameter and wanted the
// caller's, so the two arguments are not interchangeable.
bool matchesOrAny(int32_t value, int32_t wanted)
{
    return value == ANY || value == wanted;
}

bool isCampaignOf(const ZoneDef& zone, int32_t index)
{
    return index >= 0 && zone.campaigns && size_t(index) < zone.campaigns->size();
}

} // namespace

size_t EventDataWrapper::paramCount() const
{
    return eventData_->eventParam ? eventData_->eventParam->size() : 0;
}

int32_t EventDataWrapper::param(size_t i) const
{
    // paramCount() is 0 when the optional is absent, so the bounds test also guards the
    // dereference.
    return i < paramCount() ? (*eventData_->eventParam)[i] : 0;
}

bool EventDataWrapper::isRunning() const
{
    // finishTime is on the player's time-zone clock, so it is compared with that clock; an event
    // no longer runs at the exact finish time.
    return eventData_->finishTime > UserDataWrapper::wrapper.getTimeZoneTimeInMillis();
}

std::optional<EventDataWrapper::Events> EventDataWrapper::getEventDataArrayAtType(int32_t type)
{
    if (!UserDataWrapper::wrapper.getEnableEventData())
        return std::nullopt;
    Events found;
    const auto& events = *UserDataWrapper::wrapper.getEnableEventData();
    for (const auto& event : events)
        if (event && event->getData() && event->getType() == type && event->isRunning())
            found.push_back(event);
    return found;
}

std::shared_ptr<EventDataWrapper> EventDataWrapper::getEventData(int32_t key, int32_t type)
{
    const auto& events = UserDataWrapper::wrapper.getEnableEventData();
    if (!events)
        return nullptr;
    // An event without parameters matches every key, and the first match in list order wins, so a
    // general event placed early hides a specific one after it.
    for (const auto& event : *events)
        if (event && event->getData() && event->getType() == type && event->isRunning() &&
            (event->paramCount() == 0 || event->param(0) == key))
            return event;
    return nullptr;
}

bool EventDataWrapper::checkEventPlanetData(int32_t planetId)
{
    bool found = false;
    forRunning(EventBannerSettingDef::TYPE_PLANET, [&](const EventDataWrapper& event) {
        found = found || event.getPlanetID() == planetId;
    });
    return found;
}

int32_t EventDataWrapper::getEventRewardBonus(const ZoneDef& zone, int32_t campaignIndex)
{
    // Matching events add up: a zone event with zone.id, 2, 50 and a planet event with -1, -1, 20
    // give campaign 2 a bonus of 70.
    int32_t bonus = 0;
    forRunning(EventBannerSettingDef::TYPE_MONEY_EXP_RATEUP_ZONE, [&](const EventDataWrapper& event) {
        if (event.paramCount() >= 3 && event.param(0) == zone.id && event.param(1) == campaignIndex)
            bonus += event.param(2);
    });
    forRunning(EventBannerSettingDef::TYPE_MONEY_EXP_RATEUP_PLANET, [&](const EventDataWrapper& event) {
        if (event.paramCount() >= 3 && matchesOrAny(event.param(1), campaignIndex) &&
            matchesOrAny(event.param(0), zone.planetId))
            bonus += event.param(2);
    });
    return bonus;
}

std::optional<std::vector<std::shared_ptr<ProbableItemDef>>> EventDataWrapper::getEventRewardItem(const ZoneDef& zone,
                                                                                                   int32_t campaignIndex)
{
    std::vector<std::shared_ptr<ProbableItemDef>> items;
    auto add = [&items](const EventDataWrapper& event) {
        auto item = std::make_shared<ItemParam>();
        item->kind = event.param(2);
        item->id = event.param(3);
        item->num = event.param(4);
        item->bgtype = 1;
        auto probable = std::make_shared<ProbableItemDef>();
        probable->item = std::move(item);
        items.push_back(std::move(probable));
    };
    forRunning(EventBannerSettingDef::TYPE_ADD_REWARD_ZONE, [&](const EventDataWrapper& event) {
        if (event.paramCount() >= 6 && event.param(1) == campaignIndex && event.param(0) == zone.id)
            add(event);
    });
    forRunning(EventBannerSettingDef::TYPE_ADD_REWARD_PLANET, [&](const EventDataWrapper& event) {
        if (event.paramCount() >= 3 && matchesOrAny(event.param(1), campaignIndex) &&
            matchesOrAny(event.param(0), zone.planetId))
            add(event);
    });
    // No match is reported as nullopt, so callers never receive an empty list.
    if (items.empty())
        return std::nullopt;
    return items;
}

bool EventDataWrapper::hasEventEventRewardItem(const ZoneDef& zone, int32_t campaignIndex)
{
    bool found = false;
    forRunning(EventBannerSettingDef::TYPE_ADD_REWARD_ZONE, [&](const EventDataWrapper& event) {
        if (event.paramCount() < 6 || event.param(0) != zone.id)
            return;
        // For a zone with 3 campaigns and campaignIndex -1, an event for campaign 2 counts and one
        // for 3 does not, since isCampaignOf accepts 0 to 2.
        const int32_t c = event.param(1);
        found = found || (campaignIndex != ANY ? c == campaignIndex : isCampaignOf(zone, c));
    });
    // An event for any campaign adds its items to every campaign of the zone, so it also counts
    // for the zone-wide question (when the zone has a campaign at all).
    forRunning(EventBannerSettingDef::TYPE_ADD_REWARD_PLANET, [&](const EventDataWrapper& event) {
        if (event.paramCount() < 3 || !matchesOrAny(event.param(0), zone.planetId))
            return;
        const int32_t c = event.param(1);
        const bool zoneWide = c == ANY ? isCampaignOf(zone, 0) : isCampaignOf(zone, c);
        found = found || (campaignIndex != ANY ? matchesOrAny(c, campaignIndex) : zoneWide);
    });
    return found;
}

std::string EventDataWrapper::getEndTimeText() const
{
    const int32_t offset = UserDataWrapper::data ? UserDataWrapper::data->timeZoneOffset : 0;
    // finishTime carries the player's offset, which is taken off again before the conversion to
    // the device's calendar; without player data the offset is 0.
    const auto end = TimeZoneUtil::getLocalTime(eventData_->finishTime - offset);
    char hours[8];
    char minutes[8];
    std::snprintf(hours, sizeof hours, "%02d", end.hours);
    std::snprintf(minutes, sizeof minutes, "%02d", end.minutes);
    std::string text = GameSetting::getUIText("date.mmddhhmm.until");
    // Months count from 0 and need the 1 added. Month 0, date 5, 9 hours and 3 minutes fill the
    // placeholders with 1, 5, 09 and 03.
    text = GameSetting::replaceFirst(text, "%1", std::to_string(end.month + 1));
    text = GameSetting::replaceFirst(text, "%2", std::to_string(end.date));
    text = GameSetting::replaceFirst(text, "%3", hours);
    return GameSetting::replaceFirst(text, "%4", minutes);
}

} // namespace tav

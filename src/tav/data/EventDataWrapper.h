// One running event of the player's event list, and the queries over that list: running events by
// type, planets opened by an event, and the bonus percent and extra items events add to a zone's
// campaign. An event runs while its finish time lies ahead of the player's time-zone clock.
#pragma once

#include "tav/data/compati/EventBannerData.h"
#include "tav/data/compati/ProbableItemDef.h"
#include "tav/data/compati/ZoneDef.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tav {

class EventDataWrapper {
public:
    using Events = std::vector<std::shared_ptr<EventDataWrapper>>;

    explicit EventDataWrapper(std::shared_ptr<EventBannerData> record) : eventData_(std::move(record)) {}

    // None without an event list.
    static std::optional<Events> getEventDataArrayAtType(int32_t type);
    // The first running event of the type without parameters or whose first parameter is key.
    static std::shared_ptr<EventDataWrapper> getEventData(int32_t key, int32_t type);
    static bool enableEventData(int32_t key, int32_t type) { return getEventData(key, type) != nullptr; }
    static bool checkEventPlanetData(int32_t planetId);
    static int32_t getEventRewardBonus(const ZoneDef& zone, int32_t campaignIndex);
    static std::optional<std::vector<std::shared_ptr<ProbableItemDef>>> getEventRewardItem(const ZoneDef& zone,
                                                                                           int32_t campaignIndex);
    // With campaignIndex -1: for any campaign of the zone.
    static bool hasEventEventRewardItem(const ZoneDef& zone, int32_t campaignIndex = -1);

    bool isRunning() const;
    // The end in the device's calendar, as the UI text "date.mmddhhmm.until".
    std::string getEndTimeText() const;
    const std::shared_ptr<EventBannerData>& getData() const { return eventData_; }
    int32_t getType() const { return eventData_->eventType; }
    const std::optional<std::vector<int32_t>>& getParam() const { return eventData_->eventParam; }
    const std::string& getBannerID() const { return eventData_->bannerID; }
    double getFinishTime() const { return eventData_->finishTime; }
    bool isPerson() const { return eventData_->personFlag; }
    int32_t getPlanetID() const { return eventData_->planetID; }
    bool isVisible() const { return eventData_->visible; }

private:
    size_t paramCount() const;
    // Parameter i, 0 past the end.
    int32_t param(size_t i) const;

    std::shared_ptr<EventBannerData> eventData_;
};

} // namespace tav

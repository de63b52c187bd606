// The view of one zone of the settings: its campaigns' stamina costs and robo-drop boost.
#pragma once

#include "tav/data/compati/ZoneDef.h"

#include <cstdint>
#include <memory>

namespace tav {

class ZoneDefWrapper {
public:
    explicit ZoneDefWrapper(std::shared_ptr<ZoneDef> def) : def(std::move(def)) {}

    int32_t id() const { return def->id; }
    int32_t planetId() const { return def->planetId; }
    // The background of the zone's battles; 0 means the default one.
    int32_t fieldId() const { return def->fieldId; }
    std::shared_ptr<CampaignDef> getCampaign(int32_t index) const { return def->campaign(index); }
    int32_t getStaminaConsumption(int32_t index, bool boost = false) const;
    int32_t getAdditionalRoboDropRate(int32_t index, bool boost = false) const;
    bool disableRoboDropBoost(int32_t index) const;

    std::shared_ptr<ZoneDef> def;

private:
    // The campaign at index; an index outside the zone's list is the caller's fault.
    const CampaignDef& campaignAt(int32_t index) const;
};

} // namespace tav

// The view of one planet (or extra planet) of the settings: its map place, texts, battle rules,
// the week days it can be played, its opening prerequisites, event activation and name images.
#pragma once

#include "tav/data/compati/PlanetDef.h"

#include "platform/process/ProcessReset.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tav {

class PlanetDefWrapper {
public:
    // The planet of that id, else the first extra planet of that id; none when neither exists.
    explicit PlanetDefWrapper(int32_t id);

    // A new view, or with unique false the view kept for the id for the whole run.
    static std::shared_ptr<PlanetDefWrapper> getPlanetData(int32_t id, bool unique = true);
    // The planet or extra planet whose zones hold the zone; null when none does.
    static std::shared_ptr<PlanetDefWrapper> getPlanetDataFromZoneId(int32_t zoneId);
    // The planet's stage prefix, or its id in decimal when it has none.
    static std::string getPrefix(int32_t id);
    static void resetForTests();
    static inline const plat::ProcessReset processReset{&resetForTests};

    int32_t getId() const;
    std::string getTitle() const;
    const std::optional<std::vector<int32_t>>& getZones() const;
    int32_t getFrontZoneId() const;
    int32_t x() const { return positionAt(0); }
    int32_t y() const { return positionAt(1); }
    bool isExtra() const;
    int32_t getExtraId() const;
    int32_t getLimitedLevel() const;
    int32_t getExtraUpgradeId() const;
    bool isExtraUpgrade() const;
    std::string getRuleTitle() const;
    std::string getRuleDesc() const;
    std::string getUpperMessage() const;
    std::string getUnderMessage() const;
    bool existRuleDesc() const { return !getRuleDesc().empty(); }
    bool existsUpperMessage() const { return !getUpperMessage().empty(); }
    bool existsUnderMessage() const { return !getUnderMessage().empty(); }
    bool toUniverseDisabled() const;
    int32_t getPlayerBalancedAttackBase() const;
    double getPlayerBalancedAttackRate() const;
    const std::optional<std::vector<std::shared_ptr<ReinforcedRoboDef>>>& getReinforcedRobos() const;
    bool isEventOnly() const;
    // Opened by a running planet event of the player's event list.
    bool enableEventPlanet() const;
    // Bit (day of the week in the player's time zone) of the playable days is set.
    bool isPlayableDay() const;
    // No prerequisite groups, or every zone of at least one group cleared.
    bool isPrerequisiteSatisfied() const;
    // The name image; with locked true the image that hides the name.
    std::string getNamePath(bool locked) const;

    std::shared_ptr<PlanetDef> def;

private:
    int32_t positionAt(size_t index) const;
};

} // namespace tav

// The view of one reinforced robo (or of none): its own and its deck's bonuses and its notice
// texts; with the merged views over the player's, the planets' and the rules' lists.
#pragma once

#include "tav/data/GameSetting.h"
#include "tav/data/compati/ReinforcedRoboDef.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tav {

class ReinforcedRoboWrapper {
public:
    using List = GameSetting::ReinforcedList;
    using Wrappers = GameSetting::ReinforcedWrappers;

    // Keeps def when given; otherwise looks the robo up in the merged map (possibly finding none).
    explicit ReinforcedRoboWrapper(std::shared_ptr<ReinforcedRoboDef> def, int32_t roboId = 0,
                                   const List* userList = nullptr, int32_t planetId = -1, bool isMatch = false,
                                   bool isRaid = false);

    static std::shared_ptr<ReinforcedRoboWrapper> getReinforcedRoboWrapper(int32_t roboId, const List* userList,
                                                                           int32_t planetId = -1, bool isMatch = false,
                                                                           bool isRaid = false);
    static Wrappers getReinforcedRoboWrappers(const List* userList, int32_t planetId = -1, bool isMatch = false,
                                              bool isRaid = false);
    // Merged over the planets playable and open now; each robo takes the entry of the lowest such
    // planet id whose map has it.
    static Wrappers getAllPlanetReinforcedRoboWrappers(const List* userList, bool isMatch = false, bool isRaid = false);
    // The notice title and text of a map: in ascending robo id order, the first non-empty ones.
    static std::string getMainTitle(const Wrappers& map, bool login);
    static std::string getMainDesc(const Wrappers& map, bool login);

    const std::shared_ptr<ReinforcedRoboDef>& def() const { return def_; }
    std::optional<std::string> getTitle() const;
    std::optional<std::string> getDescLogin() const;
    std::optional<std::string> getDescPlanet() const;
    int32_t getPowerRate() const { return def_ ? def_->powerRate : 0; }
    int32_t getHpRate() const { return def_ ? def_->hpRate : 0; }
    int32_t getInitSpRate() const { return def_ ? def_->initSpRate : 0; }
    int32_t getChargeSpRate() const { return def_ ? def_->chargeSpRate : 0; }
    int32_t getDeckPowerRate() const { return def_ ? def_->deckPowerRate : 0; }
    int32_t getDeckHpRate() const { return def_ ? def_->deckHpRate : 0; }
    int32_t getInitEnergyRate() const { return def_ ? def_->initEnergyRate : 0; }
    int32_t getBattleTimeLimit() const { return def_ ? def_->battleTimeLimit : 0; }

private:
    std::shared_ptr<ReinforcedRoboDef> def_;
};

} // namespace tav

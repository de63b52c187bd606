// The energy an energy-supply skill sends: it appears over the robo, drifts down a little, then
// flies to the battle screen's energy panel and pays its energy on arrival.
#pragma once

#include "tav/battle/field/FieldEntity.h"

#include <cstdint>
#include <memory>

namespace tav {

class BattleSession;
class FieldView;
class RoboSprite;

class EnergySupplySprite : public FieldEntity {
public:
    static constexpr double RISE_ABOVE = 80;
    static constexpr double DRIFT = 20;
    static constexpr double DRIFT_SPEED = 30;
    static constexpr double FLIGHT_SPEED = 600;

    EnergySupplySprite(BattleClock& clock, FieldView& view, BattleSession& manager, int32_t energy);

    // Appears over the robo, sorted just above it, and sets off.
    void start(const std::shared_ptr<RoboSprite>& robo);
    int32_t sortIndex() const override;

    const int32_t energy;

private:
    void flyToPanel();
    void arrive();

    FieldView& view_;
    BattleSession& manager_;
    std::weak_ptr<RoboSprite> sortParent_;
};

} // namespace tav

// An energy or reward drop that an enemy robo carries: it rides on the robo and, once the robo has
// died, rises and flies to its counter on the battle screen, where it pays out on arrival.
#pragma once

#include "tav/battle/field/FieldEntity.h"

#include <cstdint>
#include <memory>

namespace tav {

class BattleSession;
class FieldView;
class RoboSprite;

class RoboDropSprite : public FieldEntity {
public:
    enum class Kind { Energy, Reward };

    static constexpr double RISE = 40;
    static constexpr double RISE_SPEED = 500;
    static constexpr double HOVER = 20;
    static constexpr double HOVER_SPEED = 45;
    static constexpr double FLIGHT_SPEED = 1200;
    // Carried at this offset from the robo's anchor, x mirrored on the player's side.
    static constexpr double CARRY_X = -40;
    static constexpr double CARRY_Y = -40;

    RoboDropSprite(BattleClock& clock, FieldView& view, BattleSession& manager, Kind kind, int32_t energy);

    void update() override;
    // Rides on the robo until released.
    void carry(const std::shared_ptr<RoboSprite>& robo);
    bool isCarried() const { return !carrier_.expired(); }
    // The robo it rides on; null once released.
    std::shared_ptr<RoboSprite> carrier() const { return carrier_.lock(); }
    // Leaves the dead robo where it is, drawn in front of the field.
    void release();
    // Rises, then flies to its counter and pays out there.
    void fly();

    const Kind kind;
    const int32_t energy;

private:
    void flyToCounter();
    void arrive();

    FieldView& view_;
    BattleSession& manager_;
    std::weak_ptr<RoboSprite> carrier_;
};

} // namespace tav

// Hit points lost every interval (a negative value heals). With rule flag 4 only the strongest
// damage and the strongest heal of the kind tick, chosen by the robo's model each frame.
#pragma once

#include "tav/battle/field/StatusModifier.h"

namespace tav {

class DamageOnTime : public StatusModifier {
public:
    // The compare value is the amount per second.
    DamageOnTime(RoboModel& robo, std::shared_ptr<const AbilityDef> ability);

    bool manage(int32_t id, int32_t flag) override;
    bool update() override;

protected:
    // The fraction kind measures its ticks in the robo's maximum HP.
    virtual bool isFraction() const { return false; }

private:
    void tickWhenDue();

    // The first tick is due at once.
    bool ticked_ = false;
    uint32_t nexttime_ = 0;
};

} // namespace tav

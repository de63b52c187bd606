// Damage over time in hundredths of a percent of the robo's maximum HP per tick.
#pragma once

#include "tav/battle/field/modifier/DamageOnTime.h"

namespace tav {

class DamageOnTimeFraction : public DamageOnTime {
public:
    using DamageOnTime::DamageOnTime;

protected:
    bool isFraction() const override { return true; }
};

} // namespace tav

// Percent more damage dealt by shots and skills.
#pragma once

#include "tav/battle/field/StatusModifier.h"

namespace tav {

class PowerUp : public StatusModifier {
public:
    using StatusModifier::StatusModifier;
};

} // namespace tav

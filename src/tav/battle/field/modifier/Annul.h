// Immunity to the damage of shots, skills or both by its flag (0 meaning both).
#pragma once

#include "tav/battle/field/modifier/DamageUp.h"

namespace tav {

class Annul : public DamageUp {
public:
    using DamageUp::DamageUp;
};

} // namespace tav

// Percent more damage taken, from shots, skills or both by its flag (0 meaning both).
#pragma once

#include "tav/battle/field/StatusModifier.h"

namespace tav {

class DamageUp : public StatusModifier {
public:
    using StatusModifier::StatusModifier;

    bool modifier(int32_t id, int32_t flag) const override;
};

} // namespace tav

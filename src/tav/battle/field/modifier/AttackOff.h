// A ban on volleys, skills or both by its flag; a flag of 0 bans nothing.
#pragma once

#include "tav/battle/field/StatusModifier.h"

namespace tav {

class AttackOff : public StatusModifier {
public:
    using StatusModifier::StatusModifier;

    bool modifier(int32_t id, int32_t flag) const override;
};

} // namespace tav

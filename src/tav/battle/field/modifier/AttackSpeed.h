// Percent faster volleys and reloads (negative slower).
#pragma once

#include "tav/battle/field/StatusModifier.h"

namespace tav {

class AttackSpeed : public StatusModifier {
public:
    using StatusModifier::StatusModifier;
};

} // namespace tav

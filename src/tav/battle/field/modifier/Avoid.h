// Percent chance to dodge a shot.
#pragma once

#include "tav/battle/field/StatusModifier.h"

namespace tav {

class Avoid : public StatusModifier {
public:
    using StatusModifier::StatusModifier;
};

} // namespace tav

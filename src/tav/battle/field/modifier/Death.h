// Death when it leaves the robo, by expiry or removal: damage of the robo's current HP.
#pragma once

#include "tav/battle/field/StatusModifier.h"

namespace tav {

class Death : public StatusModifier {
public:
    using StatusModifier::StatusModifier;

    void finish() override;
};

} // namespace tav

// The robo draws the fire meant for the robos behind it in its lane.
#pragma once

#include "tav/battle/field/StatusModifier.h"

namespace tav {

class Cover : public StatusModifier {
public:
    using StatusModifier::StatusModifier;
};

} // namespace tav

// The model builder's settings and player for the tests of the settings service, the views and the
// player model, every facade reset. The engine runs on a manual clock so the real-time count-downs
// can be driven by hand; the wall clock of the time-zone helpers is the same clock.
#pragma once

#include "support/ModelBuilder.h"
#include "support/ZoRig.h"

#include <cstdint>

namespace strelltest {

// The engine before the model, so that the engine's process scope is the outer one.
struct ModelFixtureEngine {
    ZoRig rig;
};

class ModelFixture : public ModelFixtureEngine, public ModelBuilder {
public:
    ModelFixture();

    // Moves the real-time timer and the wall clock on together.
    void advance(uint32_t ms) { rig.clock.advance(ms); }
};

} // namespace strelltest

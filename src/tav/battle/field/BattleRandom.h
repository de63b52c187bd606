// A seeded stream of uniform draws in [0, 1). A battle keeps two: one for the rules, one for what
// is only seen or heard, so that presentation never moves an outcome.
#pragma once

#include <array>
#include <cstdint>

namespace tav {

class BattleRandom {
public:
    explicit BattleRandom(uint64_t seed = 0);

    void seed(uint64_t seed);
    // A uniform real in [0, 1), 53 bits of it.
    double next();

private:
    std::array<uint64_t, 4> state_{};
};

} // namespace tav

#include "tav/battle/field/BattleRandom.h"

namespace tav {

namespace {

// xoshiro256** seeded through splitmix64: the same numbers on every platform and library, which a
// standard distribution does not promise.
uint64_t splitmix(uint64_t& x)
{
    uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}

} // namespace

BattleRandom::BattleRandom(uint64_t seed)
{
    this->seed(seed);
}

void BattleRandom::seed(uint64_t seed)
{
    uint64_t x = seed;
    for (uint64_t& word : state_)
        word = splitmix(x);
}

double BattleRandom::next()
{
    const uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return double(result >> 11) * 0x1.0p-53;
}

} // namespace tav

#include "zokr/input/ZoInput.h"

#include "zokr/Zo.h"

#include <algorithm>

namespace zokr {

ZoInput::ZoInput(unsigned inputs) : keys(inputs, 0) {}

bool ZoInput::down(uint32_t key) const { return slot(key) > 0; }

// Events carry the realTime of the frame before them, which the next frame moves into then: so a
// stamp counts for exactly the first frame after its event. While then is 0 nothing counts.
bool ZoInput::inLastFrame(int64_t time)
{
    return Zo::then > 0 && time >= int64_t(Zo::then) && time < int64_t(Zo::realTime);
}

bool ZoInput::pressed(uint32_t key) const { return inLastFrame(slot(key)); }

bool ZoInput::released(uint32_t key) const { return inLastFrame(-int64_t(slot(key))); }

void ZoInput::releaseAll() { std::fill(keys.begin(), keys.end(), 0); }

int32_t ZoInput::stamp() { return int32_t(Zo::realTime); }

int32_t ZoInput::upStamp() { return int32_t(0u - Zo::realTime); }

} // namespace zokr

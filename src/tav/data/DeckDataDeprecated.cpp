/*
 * Treats the fixed slot array as a set of keys: 0 marks a free slot, adding a key already present
 * succeeds without a second copy, and slots are searched from 0 up.
 */
#include "tav/data/DeckDataDeprecated.h"

#include <algorithm>

namespace tav {

bool DeckDataDeprecated::contains(int32_t key) const { return std::find(slots.begin(), slots.end(), key) != slots.end(); }

bool DeckDataDeprecated::addToFirstEmpty(int32_t key)
{
    if (contains(key))
        return true;
    auto empty = std::find(slots.begin(), slots.end(), 0);
    if (empty == slots.end())
        return false;
    *empty = key;
    return true;
}

int DeckDataDeprecated::count() const
{
    return static_cast<int>(std::count_if(slots.begin(), slots.end(), [](int32_t key) { return key != 0; }));
}

} // namespace tav

// A deck of the old offline game: eight slots of robo keys, 0 for an empty slot.
#pragma once

#include <array>
#include <cstdint>

namespace tav {

class DeckDataDeprecated {
public:
    static constexpr int SLOT_COUNT = 8;

    std::array<int32_t, SLOT_COUNT> slots{};

    bool contains(int32_t key) const;
    // Puts the key into the first empty slot unless it is already there; false when full.
    bool addToFirstEmpty(int32_t key);
    int count() const;
};

} // namespace tav

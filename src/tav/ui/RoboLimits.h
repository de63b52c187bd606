// What a shown robo's values are held to, and the colours that say so: the player's card cost
// limit and the level limit of the planet shown on the world map; a value held down by a limit is
// blue, one raised by bonuses yellow, any other white.
#pragma once

#include <cstdint>
#include <memory>

namespace tav {

class DeckDataWrapper;

class RoboLimits {
public:
    static constexpr uint32_t LIMITED_COLOR = 0xFF4CA6FF;
    static constexpr uint32_t RAISED_COLOR = 0xFFFFF04C;
    static constexpr uint32_t PLAIN_COLOR = 0xFFFFFFFF;

    // 0 (no limit) while no player is logged in.
    static int32_t cardCostLimit();
    // The planet on the world map; -1 without a local record.
    static int32_t currentPlanetId();
    // The robo level cap of that planet; 0 for none.
    static int32_t planetLevelLimit();
    // The player's current deck of that type (0 campaign, 1 match, 2 raid); none without one.
    static std::shared_ptr<DeckDataWrapper> deck(int32_t deckType);
    // The colour of a value shown beside the robo's own one.
    static uint32_t colorOf(int32_t shown, int32_t own);
};

} // namespace tav

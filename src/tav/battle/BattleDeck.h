// The battle's draw pile: the order in which robo cards come into the hand as the server dealt it,
// the combine count each draw carries, and the supporting player's leader card mixed in at a
// random place after the first six draws.
#pragma once

#include "tav/data/compati/BattleDeckData.h"
#include "tav/data/compati/RoboData.h"
#include "tav/data/compati/UserProfileData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tav {

class BattleRandom;

class BattleDeck {
public:
    // The supporter's card never comes among the first draws.
    static constexpr int32_t SUPPORTER_MIN_DRAWS = 6;
    // With rule flag 6 it comes among the six draws after them.
    static constexpr int32_t SUPPORTER_WINDOW = 6;
    static constexpr int32_t RULEFLAG_SUPPORTER_IN_WINDOW = 6;
    // The element of the draw order that stands for the supporter's card.
    static constexpr int32_t SUPPORTER_INDEX = -1;

    struct Draw {
        std::shared_ptr<RoboData> robo;
        int32_t numCombines = 0;
    };

    // A new battle or a retry; `random` places the supporter's card. Resets the draw count.
    void setup(const BattleDeckData& deckdata, const std::shared_ptr<UserProfileData>& supporter, BattleRandom& random);
    // The next draw, or none when the pile is exhausted.
    std::optional<Draw> nextRobo();
    // The draw at that position of the order without taking it; none past the end or for an
    // order element that names no robo of the deck.
    std::optional<Draw> getRobo(int32_t appearanceCount) const;
    std::shared_ptr<RoboData> getLeaderRobo() const;
    int32_t getNumRestRobos() const;

    std::vector<std::shared_ptr<RoboData>> robos;
    std::vector<int32_t> roboIndices;
    std::vector<int32_t> roboCombineLevels;
    int32_t roboAppearanceCount = 0;
    std::shared_ptr<RoboData> supporterRobo;
    bool supporterFollowMutual = false;
};

} // namespace tav

// The attribution events of the game: each is a token pair, single or in a table keyed by the
// game's own ids. Which events and keys exist is fixed here; the token values are deployment
// configuration (config key "attribution.eventTokens"). A key a table does not hold, or a pair
// the configuration does not supply, gives none, and the facade then sends nothing.
#pragma once

#include "tanative/ane/AttributionTokenPair.h"

#include <optional>
#include <string>

namespace tanative {

class AttributionTrackingConstants {
public:
    using Pair = std::optional<AttributionTokenPair>;

    static constexpr const char* RM_CHARGE_UNKNOWN = "unkown";

    static Pair TRACK_AGREED_SERVICE();
    static Pair TRACK_INPUTED_PLAYERNAME();
    static Pair TRACK_OPENING_END();
    static Pair TRACK_TUTORIAL_GUIDE1();
    static Pair TRACK_TUTORIAL_GUIDE2();
    static Pair TRACK_TUTORIAL_GUIDE3();
    // Keyed by zone id, campaign index and "start" or "result", written one after the other.
    static Pair TRACK_TUTORIAL_STAGE(const std::string& key);
    static Pair TRACK_TUTORIAL_END();
    static Pair TRACK_LOGIN();
    static Pair TRACK_PLANET_CLEAR(int planetId);
    static Pair TRACK_UPGRADE(int upgradeId);
    static Pair TRACK_GACHA_PLAY(int gachaId);
    static Pair TRACK_REWARD_BOOST(int itemId);
    static Pair TRACK_COIN_SHOP(int offerId);
    static Pair TRACK_STAMINA_SHOP(int offerId);
    // Keyed by the currency amount of a premium-currency pack.
    static Pair TRACK_RM_CHARGE(int amount);
    // The entry for a pack whose amount has none of its own.
    static Pair TRACK_RM_CHARGE_UNKNOWN();

    // The number of pairs the tables hold when fully configured.
    static int pairCount();
};

} // namespace tanative

// The pictures made from a robo's art: which picture a robo shows (and in which slot its own
// composites live), the icon with its evolution rate, the card composite and the black silhouette
// of a robo never acquired.
#pragma once

#include "tav/common/RsrcCardArt.h"
#include "tav/common/RsrcGameData.h"

#include "platform/bitmap/Bitmap.h"

#include <cstdint>
#include <memory>

namespace tav {

class RoboArtComposer {
public:
    // Up to this many robo ids after r share the picture of robo r.
    static constexpr int32_t MAX_ART_OFFSET = 50;

    struct Art {
        // The robo number whose picture is shown.
        int32_t number;
        // The slot of this robo's composites in that picture's entry.
        int32_t offset;
    };
    static Art roboArt(const RsrcRoboFacts& def);

    // A copy of the picture with the energy icon (when asked and the robo may join a deck) and
    // the rate text; for robos that are no evolution material the caller hands out the picture.
    static plat::Bitmap icon(const plat::Bitmap& picture, const RsrcRoboFacts& def, bool energyMark,
                             const RsrcCardArt& art);
    // The card: frame, energy icon, rarity mark, picture, large mark and rate text. The pictorial
    // book's card keeps only the frame, the picture and the large mark.
    static plat::Bitmap card(const plat::Bitmap& picture, const RsrcRoboFacts& def, int rangeType,
                             const RsrcCardArt& art, bool pictorial = false);
    // Every pixel black, its alpha kept.
    static plat::Bitmap silhouette(const plat::Bitmap& picture);

    static constexpr int ENERGY_X = 9, ENERGY_Y = 10;
    static constexpr int PICTURE_X = 6, PICTURE_Y = 30;
    static constexpr int RARITY_Y = 91;
    static constexpr int ICON_RATE_X = 3, ICON_RATE_Y = -3;
    static constexpr int CARD_RATE_X = 9, CARD_RATE_Y = 27;
    static constexpr int RATE_BOX_WIDTH = 50;
    static constexpr double RATE_FONT_SIZE = 20;

private:
    static void stampRate(plat::Bitmap& canvas, int rate, int x, int y, const RsrcCardArt& art);
};

} // namespace tav

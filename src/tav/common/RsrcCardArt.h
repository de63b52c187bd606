// The shared UI pieces that robo cards and icons are composed from: the energy icon, the card
// frames, the rarity marks, the large-robo mark and the glow of the rate text. Main backs it with
// CommonUIDesc.
#pragma once

#include "platform/bitmap/Bitmap.h"
#include "platform/bitmap/GlowFilter.h"

namespace tav {

class RsrcCardArt {
public:
    virtual ~RsrcCardArt() = default;

    virtual const plat::Bitmap& energyIcon() const = 0;
    // The frame of robos that cannot be put into a deck.
    virtual const plat::Bitmap& cardExpFrame() const = 0;
    // The frame of a weapon range type, 0 to 5.
    virtual const plat::Bitmap& cardFrame(int rangeType) const = 0;
    // The small rarity mark of a rarity (below 0 counts as 0).
    virtual const plat::Bitmap& raritySprite(int rarity) const = 0;
    virtual const plat::Bitmap& largeRoboMark() const = 0;
    // The thick black glow around the evolution-rate text.
    virtual plat::GlowFilter glowBlackThick() const = 0;
};

} // namespace tav

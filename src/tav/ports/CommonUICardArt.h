// The card and icon pieces of the resource catalogue, taken from the shared UI resources.
#pragma once

#include "tav/common/RsrcCardArt.h"

namespace tav {

class CommonUICardArt : public RsrcCardArt {
public:
    const plat::Bitmap& energyIcon() const override;
    const plat::Bitmap& cardExpFrame() const override;
    const plat::Bitmap& cardFrame(int rangeType) const override;
    const plat::Bitmap& raritySprite(int rarity) const override;
    const plat::Bitmap& largeRoboMark() const override;
    plat::GlowFilter glowBlackThick() const override;
};

} // namespace tav

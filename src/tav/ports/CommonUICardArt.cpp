#include "tav/ports/CommonUICardArt.h"

#include "tav/ui/CommonUIDesc.h"

namespace tav {

// The shared UI resources keep every built-in picture for the run, so a reference stays valid.
const plat::Bitmap& CommonUICardArt::energyIcon() const { return CommonUIDesc::imgEnergy2()->bitmap; }

const plat::Bitmap& CommonUICardArt::cardExpFrame() const { return CommonUIDesc::ImgCardExp()->bitmap; }

const plat::Bitmap& CommonUICardArt::cardFrame(int rangeType) const
{
    return CommonUIDesc::cardTypeClass(rangeType)->bitmap;
}

const plat::Bitmap& CommonUICardArt::raritySprite(int rarity) const
{
    return CommonUIDesc::getRaritySprite(rarity)->bitmap;
}

const plat::Bitmap& CommonUICardArt::largeRoboMark() const { return CommonUIDesc::largeRoboMark()->bitmap; }

plat::GlowFilter CommonUICardArt::glowBlackThick() const { return CommonUIDesc::GLOW_BLACK_THICK; }

} // namespace tav

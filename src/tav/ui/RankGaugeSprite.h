// The fill gauge drawn from two 9-slice pictures (the player rank on the result screens).
#pragma once

#include "tav/ui/GaugeBase.h"
#include "tav/ui/ScaledBitmap.h"

namespace tav {

class RankGaugeSprite : public GaugeBase {
public:
    RankGaugeSprite(double width, double height);

    void dispose() override;

protected:
    plat::Bitmap face(double percent) override;

private:
    ScaledBitmap back_;
    ScaledBitmap fill_;
};

} // namespace tav

// A plain coloured fill gauge (the deck-slot robo's experience gauge).
#pragma once

#include "tav/ui/GaugeBase.h"
#include "tav/ui/ScaledBitmap.h"

#include <cstdint>

namespace tav {

class GaugeSprite : public GaugeBase {
public:
    GaugeSprite(double width, double height, int inset = 0, uint32_t backColor = 0xFF40807A,
                uint32_t fillColor = 0xFFFFF04C);

    void dispose() override;

protected:
    plat::Bitmap face(double percent) override;

private:
    int inset_;
    uint32_t backColor_;
    ScaledBitmap fill_;
};

} // namespace tav

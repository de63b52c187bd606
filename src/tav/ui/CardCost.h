// A robo's cost written on a picture of its card with the cards' one shared cost label.
#pragma once

#include "platform/bitmap/Bitmap.h"

#include <cstdint>

namespace tav {

class CardCost {
public:
    // Where a card's picture carries its cost.
    static constexpr double X = 0;
    static constexpr double Y = 6;

    // The cost in that colour at (x, y) of the face. The label is shared, so its colour is left as
    // its other users expect it; nothing is written before the label is made or on an empty face.
    static void stamp(plat::Bitmap& face, int32_t cost, uint32_t color = 0xFFFFFFFF, double x = X, double y = Y);
};

} // namespace tav

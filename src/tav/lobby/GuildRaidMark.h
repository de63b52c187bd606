// The mark a guild raid's row shows in its upper left corner: the picture at a quarter of its size,
// with the row's top line moved right of it.
#pragma once

#include "platform/bitmap/Bitmap.h"

#include <memory>

namespace tav {

class GuildRaidMark {
public:
    static constexpr int MARGIN = 4;

    // Draws the mark (none or an empty one draws nothing) and returns where the row's top line
    // starts: at lineX, or right of the mark where the mark reaches past it.
    double drawOn(plat::Bitmap& face, const std::shared_ptr<const plat::Bitmap>& mark, double lineX);

private:
    // The rows redraw every second of their count-downs; the mark is scaled again only when it changes.
    std::shared_ptr<const plat::Bitmap> from_;
    plat::Bitmap scaled_;
};

} // namespace tav

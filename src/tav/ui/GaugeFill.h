// The fill of a gauge drawn from a 9-slice picture.
#pragma once

#include "tav/ui/ScaledBitmap.h"

#include "platform/bitmap/Bitmap.h"

namespace tav {

class GaugeFill {
public:
    // The fill sized to w x h and rendered; an empty picture at no width or height, where the
    // 9-slice's fixed borders alone would still show a sliver of fill at 0 %.
    static plat::Bitmap of(ScaledBitmap& fill, double w, double h)
    {
        if (w <= 0 || h <= 0)
            return plat::Bitmap();
        fill.setSize(w, h);
        return fill.render();
    }
};

} // namespace tav

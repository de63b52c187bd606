// A text or a picture brought to the room a layout leaves it, rather than run past it.
#pragma once

#include "platform/bitmap/Bitmap.h"
#include "platform/bitmap/TextField.h"

namespace tav {

class FitToRoom {
public:
    // A point smaller at a time, down to `smallest`, while the field's text is wider than `room`.
    static void shrinkText(plat::TextField& field, double room, double smallest);
    // The picture `height` px high, its width in proportion (rounded down, at least a pixel).
    static plat::Bitmap toHeight(const plat::Bitmap& picture, int height);
};

} // namespace tav

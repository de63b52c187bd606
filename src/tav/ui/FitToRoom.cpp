/*
 * Text is measured before each step, so one that already fits keeps its size.
 */
#include "tav/ui/FitToRoom.h"

#include "tav/ui/UiTextFields.h"

#include <algorithm>

namespace tav {

void FitToRoom::shrinkText(plat::TextField& field, double room, double smallest)
{
    for (double size = field.format().size - 1; size >= smallest && field.textWidth() > room; --size)
        UiTextFields::setSize(field, size);
}

plat::Bitmap FitToRoom::toHeight(const plat::Bitmap& picture, int height)
{
    // A 50 x 30 picture at height 20 comes out 33 wide.
    return picture.scaled(std::max(1, picture.width() * height / std::max(1, picture.height())), height);
}

} // namespace tav

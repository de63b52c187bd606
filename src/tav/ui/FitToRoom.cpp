#include "tav/ui/FitToRoom.h"

#include "tav/ui/UiTextFields.h"

namespace tav {

void FitToRoom::shrinkText(plat::TextField& field, double room, double smallest)
{
    for (double size = field.format().size - 1; size >= smallest && field.textWidth() > room; --size)
        UiTextFields::setSize(field, size);
}

} // namespace tav

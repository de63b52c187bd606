#include "tav/lobby/GuildRaidMark.h"

#include "tav/ui/PanelCanvas.h"

#include <algorithm>
#include <cmath>

namespace tav {

double GuildRaidMark::drawOn(plat::Bitmap& face, const std::shared_ptr<const plat::Bitmap>& mark, double lineX)
{
    if (!mark || mark->empty())
        return lineX;
    if (mark != from_) {
        from_ = mark;
        scaled_ = mark->scaled(std::max(1, int(std::lround(double(mark->width()) * HEIGHT / mark->height()))), HEIGHT);
    }
    panelcanvas::drawAt(face, scaled_, INSET_X, INSET_Y);
    return std::max(lineX, double(INSET_X + scaled_.width() + MARGIN));
}

} // namespace tav

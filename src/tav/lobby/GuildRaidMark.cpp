/*
 * Crops the mark to its letters, scales them to the line's height and keeps the result in scaled_,
 * so that a redraw with the same picture only draws.
 */
#include "tav/lobby/GuildRaidMark.h"

#include "tav/ui/PanelCanvas.h"
#include "tav/ui/VisiblePart.h"

#include <algorithm>
#include <cmath>

namespace tav {

double GuildRaidMark::drawOn(plat::Bitmap& face, const std::shared_ptr<const plat::Bitmap>& mark, double lineX)
{
    if (!mark || mark->empty())
        return lineX;
    if (mark != from_) {
        from_ = mark;
        // The letters, without the picture's clear margin, are what is sized to the line.
        plat::PixelRect ink = visibleRect(*mark, LETTER_ALPHA);
        // With no pixel above the alpha limit the whole picture is taken, which also keeps the
        // division below from a height of zero.
        if (ink.height == 0)
            ink = mark->rect();
        const plat::Bitmap letters = mark->copyRect(ink);
        // Letters of 90 by 30 become 60 by 20, and the line then starts at 72.
        scaled_ = letters.scaled(std::max(1, int(std::lround(double(ink.width) * HEIGHT / ink.height))), HEIGHT);
    }
    panelcanvas::drawAt(face, scaled_, INSET_X, INSET_Y);
    return std::max(lineX, double(INSET_X + scaled_.width() + MARGIN));
}

bool GuildRaidMark::crowds(double lineX, double besideMark, double captionSize, const std::string& caption, double captionEnd)
{
    return besideMark > lineX && besideMark + panelcanvas::lineWidth(captionSize, caption) > captionEnd;
}

} // namespace tav

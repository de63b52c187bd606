// The mark a guild raid's row shows in its upper left corner: the picture's letters at the height of
// the row's top line, inside the row's frame and level with that line, with the line moved right of it.
#pragma once

#include "platform/bitmap/Bitmap.h"

#include <memory>
#include <string>

namespace tav {

class GuildRaidMark {
public:
    static constexpr int MARGIN = 4;
    // Clear of the frame's rounded border, so the mark reads as part of the top line rather than
    // pressed into the corner.
    static constexpr int INSET_X = 8;
    static constexpr int INSET_Y = 7;
    // The letters as high as the top line's, which are 17 to 21 px. The picture also labels the
    // battle's intro panel at its own size, so a fixed share of it left them half the line's height.
    static constexpr int HEIGHT = 20;

    // Draws the mark (none or an empty one draws nothing) and returns where the row's top line
    // starts: at lineX, or right of the mark where the mark reaches past it.
    double drawOn(plat::Bitmap& face, const std::shared_ptr<const plat::Bitmap>& mark, double lineX);
    // Whether a mark that moved the top line from lineX to besideMark leaves a caption of that size
    // no room before captionEnd: a mark of long words (English's) does, and the row then sets the
    // caption's line under the mark.
    static bool crowds(double lineX, double besideMark, double captionSize, const std::string& caption, double captionEnd);

private:
    // The rows redraw every second of their count-downs; the mark is scaled again only when it changes.
    std::shared_ptr<const plat::Bitmap> from_;
    plat::Bitmap scaled_;
};

} // namespace tav

/*
 * Composes a robo's grade as a row of diamonds in one bitmap, filled ones at the right and empty
 * slots at the left.
 */
#include "tav/ui/GradeSprite.h"

#include "tav/ui/CommonUIDesc.h"

#include <algorithm>

namespace tav {

namespace {

plat::Bitmap blank(bool small)
{
    return small ? plat::Bitmap(GradeSprite::SLOTS * GradeSprite::SMALL_MARK_WIDTH, GradeSprite::SMALL_MARK_HEIGHT)
                 : plat::Bitmap(GradeSprite::SLOTS * GradeSprite::MARK_WIDTH + (GradeSprite::SLOTS - 1) * GradeSprite::GAP,
                                GradeSprite::MARK_HEIGHT);
}

} // namespace

GradeSprite::GradeSprite(int grade, bool small) : plat::Bitmap(blank(small))
{
    // Clamped, so a grade above SLOTS fills the row and a negative one fills none.
    const int empty = std::clamp(SLOTS - grade, 0, SLOTS);
    const int step = small ? SMALL_MARK_WIDTH : MARK_WIDTH + GAP;
    const auto filled = CommonUIDesc::builtIn(small ? "diamond_small" : "diamond_1");
    // The small row has no hollow mark; its empty slots stay undrawn but keep their width.
    const auto hollow = small ? nullptr : CommonUIDesc::builtIn("diamond_0");
    for (int slot = 0; slot < SLOTS; ++slot) {
        const auto& mark = slot < empty ? hollow : filled;
        if (mark)
            copyPixels(mark->bitmap, mark->bitmap.rect(), slot * step, 0, true);
    }
}

} // namespace tav

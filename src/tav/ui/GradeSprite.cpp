#include "tav/ui/GradeSprite.h"

#include "tav/ui/CommonUIDesc.h"

#include <algorithm>

namespace tav {

namespace {

struct Look {
    int markWidth;
    int markHeight;
    int gap;
    const char* empty;
    const char* filled;
};

constexpr Look LARGE{20, 28, 2, "diamond_0", "diamond_1"};
// Small marks leave their empty slots blank.
constexpr Look SMALL{11, 16, 0, nullptr, "diamond_small"};

} // namespace

GradeSprite::GradeSprite(int grade, bool small)
{
    const Look& look = small ? SMALL : LARGE;
    bitmap_ = plat::Bitmap(SLOTS * look.markWidth + (SLOTS - 1) * look.gap, look.markHeight);
    const int empties = std::clamp(SLOTS - grade, 0, SLOTS);
    for (int k = 0; k < SLOTS; ++k) {
        const char* name = k < empties ? look.empty : look.filled;
        if (!name)
            continue;
        bitmap_.draw(CommonUIDesc::builtIn(name)->bitmap,
                     plat::Matrix2D::translation(k * (look.markWidth + look.gap), 0));
    }
}

} // namespace tav

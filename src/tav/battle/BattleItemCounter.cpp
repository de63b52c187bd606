/*
 * Shows a count such as 2/3; setup() only stores the maximum, and the label changes with the next
 * refresh().
 */
#include "tav/battle/BattleItemCounter.h"

#include "tav/ui/CommonUIDesc.h"

#include "platform/bitmap/GlowFilter.h"

#include <string>

namespace tav {

BattleItemCounter::BattleItemCounter()
    : ZoTextLabel(0, 0, WIDTH, CommonUIDesc::titleFontName, 24, plat::GlowFilter{0x404040, 1, 4, 4, 10}, COLOR_SOME,
                  "right")
{
    width = WIDTH;
    height = HEIGHT;
}

void BattleItemCounter::setup(int32_t max)
{
    max_ = max;
}

void BattleItemCounter::refresh(int32_t num, bool enable)
{
    // Grey is tested first, so 3/3 with items disabled is grey, not gold.
    const uint32_t color = num == 0 || !enable ? COLOR_NONE : num == max_ ? COLOR_FULL : COLOR_SOME;
    // Compared before color_ is overwritten; it starts at 0, so the first refresh counts as a
    // change.
    const bool recolor = color != color_;
    color_ = color;
    setTextColor(color);
    setText(std::to_string(num) + "/" + std::to_string(max_), recolor);
    setVisible(max_ > 1);
}

} // namespace tav

/*
 * Paints the whole counter into a fresh canvas each time the count is set, so nothing of the
 * former number remains; the maximum and the icon choice are fixed at construction.
 */
#include "tav/ui/CardCounter.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/UiTextFields.h"

namespace tav {

CardCounter::CardCounter(int num, int max, bool iconDisabled)
    : zokr::ZoSprite(0, 0)
    , num_(num)
    , max_(max)
    , iconDisabled_(iconDisabled)
{
    redraw();
}

void CardCounter::refresh(int num)
{
    num_ = num;
    redraw();
}

void CardCounter::redraw()
{
    plat::Bitmap canvas(iconDisabled_ ? WIDTH_WITHOUT_ICON : WIDTH, HEIGHT);
    if (!iconDisabled_)
        UiCanvas::stamp(canvas, CommonUIDesc::builtIn("ico_gachaball")->bitmap, LayoutManager::LEFT_TOP);
    UiTextStyle style;
    style.font = CommonUIDesc::TITLE_FONT;
    style.size = FONT_SIZE;
    style.color = 0xFFFFFFFF;
    style.bold = true;
    style.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK);
    style.width = MAX_FIELD_WIDTH;
    style.align = plat::TextAlign::LEFT;
    auto maximum = UiTextFields::make(style, "/ " + std::to_string(max_));
    UiCanvas::stamp(canvas, *maximum, LayoutManager::RIGHT_MIDDLE);
    style.width = COUNT_FIELD_WIDTH;
    style.align = plat::TextAlign::RIGHT;
    auto count = UiTextFields::make(style, std::to_string(num_));
    // Shifting by the maximum's 75 puts the 50 wide count field at x 75 to 125 of the 200 wide
    // canvas, or at 0 to 50 without the icon, where 125 is just the two fields together.
    UiCanvas::stamp(canvas, *count, LayoutManager::RIGHT_MIDDLE, -MAX_FIELD_WIDTH);
    overwrite(canvas);
}

} // namespace tav

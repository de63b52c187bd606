#include "tav/ui/CardCounter.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/UiTextFields.h"

#include <string>

namespace tav {

namespace {

std::shared_ptr<plat::TextField> counterField(double width, plat::TextAlign align)
{
    UiTextStyle style;
    style.width = width;
    style.font = CommonUIDesc::titleFontName;
    style.size = 36;
    style.color = 0xFFFFFFFF;
    style.align = align;
    style.bold = true;
    style.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK);
    return UiTextFields::make(style);
}

} // namespace

CardCounter::CardCounter(int num, int maximum, bool noIcon)
    : max(maximum)
    , iconDisabled(noIcon)
    , count_(counterField(50, plat::TextAlign::RIGHT))
    , max_(counterField(75, plat::TextAlign::LEFT))
{
    UiTextFields::setText(*max_, "/ " + std::to_string(max));
    refresh(num);
}

void CardCounter::refresh(int num)
{
    plat::Bitmap canvas(iconDisabled ? NARROW_WIDTH : WIDTH, HEIGHT);
    if (!iconDisabled)
        UiCanvas::stamp(canvas, CommonUIDesc::builtIn("ico_gachaball")->bitmap, LayoutManager::LEFT_TOP);
    UiCanvas::stamp(canvas, *max_, LayoutManager::RIGHT_MIDDLE);
    UiTextFields::setText(*count_, std::to_string(num));
    UiCanvas::stamp(canvas, *count_, LayoutManager::RIGHT_MIDDLE, -max_->width());
    overwrite(canvas);
}

} // namespace tav

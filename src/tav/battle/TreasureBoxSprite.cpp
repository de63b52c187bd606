/*
 * Keeps a count and redraws the whole picture from it after each change, so the sprite and the
 * number cannot drift apart. increase and reset change the count and leave the rest to refresh.
 */
#include "tav/battle/TreasureBoxSprite.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/UiTextFields.h"

#include "platform/bitmap/GlowFilter.h"

#include <string>

namespace tav {

namespace {

std::shared_ptr<plat::TextField> boxText(double width, double size)
{
    UiTextStyle style;
    style.width = width;
    style.font = CommonUIDesc::TITLE_FONT;
    style.size = size;
    style.color = 0xFFFFFF;
    style.align = plat::TextAlign::RIGHT;
    style.filter = plat::GlowFilter{0x404040, 0.95, 4, 4, 10};
    return UiTextFields::make(style);
}

} // namespace

TreasureBoxSprite::TreasureBoxSprite()
    : countText_(boxText(WIDTH, 26))
    , xText_(boxText(48, 20))
{
    width = WIDTH;
    height = HEIGHT;
    keepBitmapData(true);
    refresh();
}

void TreasureBoxSprite::increase()
{
    ++num_;
    refresh();
}

void TreasureBoxSprite::reset()
{
    num_ = 0;
    refresh();
}

void TreasureBoxSprite::refresh()
{
    // At zero the sprite is only hidden and its old picture stays; the next increase draws a new
    // one before it is seen.
    setVisible(num_ > 0);
    if (num_ <= 0)
        return;
    plat::Bitmap canvas(WIDTH, HEIGHT);
    if (auto box = CommonUIDesc::builtIn("ico_treasurebox"))
        UiCanvas::stamp(canvas, box->bitmap, LayoutManager::LEFT_TOP);
    if (num_ > 1) {
        // The count is set before the "x" is placed, because its measured width tells how far left
        // the "x" goes: a count 28 wide shifts it by -28.
        UiTextFields::setText(*countText_, std::to_string(num_));
        UiCanvas::stamp(canvas, *countText_, LayoutManager::RIGHT_BOTTOM);
        UiTextFields::setText(*xText_, "x");
        UiCanvas::stamp(canvas, *xText_, LayoutManager::RIGHT_BOTTOM, -countText_->textWidth(), -2);
    }
    overwrite(canvas);
}

void TreasureBoxSprite::dispose()
{
    ZoSprite::dispose();
    countText_.reset();
    xText_.reset();
}

} // namespace tav

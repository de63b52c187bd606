/*
 * Extends the two-state text button with a count badge on a canvas larger than the background.
 * State and count are stored first, then one drawFace repaints background, text and badge
 * together. The inherited one-argument refresh also ends in this drawFace, with the count left as
 * it was.
 */
#include "tav/ui/SwitchTextMessageListButton.h"

#include "tav/ui/UiCanvas.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/UiTextFields.h"

#include <algorithm>

namespace tav {

// A 100 x 40 button gets a 120 x 60 canvas, while its backgrounds stay 100 x 40. The base
// constructor used here draws nothing, so countField_ can be made before the first drawFace, which
// dereferences it when the count is above zero.
SwitchTextMessageListButton::SwitchTextMessageListButton(std::shared_ptr<plat::TextField> onText,
                                                         std::shared_ptr<plat::TextField> offText, int width,
                                                         int height, bool on,
                                                         const std::shared_ptr<ScaledBitmap>& offBg9,
                                                         const std::shared_ptr<ScaledBitmap>& onBg9,
                                                         double textOffsetX, double textOffsetY, int32_t count)
    : SwitchTextButton(std::move(onText), std::move(offText), width + MARGIN, height + MARGIN, width, height, on,
                       offBg9, onBg9, textOffsetX, textOffsetY)
{
    UiTextStyle style;
    style.width = 36;
    style.font = CommonUIDesc::TITLE_FONT;
    style.size = 24;
    style.color = 0xFFFFFFFF;
    style.align = plat::TextAlign::CENTER;
    style.bold = true;
    style.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK);
    countField_ = UiTextFields::make(style);
    count_ = count;
    drawFace();
}

void SwitchTextMessageListButton::refresh(bool on, int32_t count)
{
    setOn(on);
    count_ = count;
    drawFace();
}

void SwitchTextMessageListButton::refreshNum(int32_t count)
{
    count_ = count;
    drawFace();
}

void SwitchTextMessageListButton::drawFace()
{
    plat::Bitmap& canvas = clearBrush();
    // Half the margin, 10 px, shifts the centred background left and down against the canvas
    // edges, which frees the strip above and to the right.
    const double half = MARGIN / 2.0;
    if (const auto& bg = background())
        UiCanvas::stamp(canvas, *bg, LayoutManager::CENTER_MIDDLE, -half, half);
    if (const auto& text = field())
        UiCanvas::stamp(canvas, *text, LayoutManager::CENTER_MIDDLE, half + textOffsX, half + textOffsY);
    // Zero and negative counts hide the badge and leave the field's old text.
    badgeShown_ = count_ > 0;
    if (badgeShown_) {
        UiCanvas::stamp(canvas, CommonUIDesc::builtIn(BADGE)->bitmap, LayoutManager::RIGHT_TOP, -half, half);
        // A count of 150 shows as 99. The number is stamped after the badge picture so that it
        // lies on top.
        UiTextFields::setText(*countField_, std::to_string(std::min(MAX_SHOWN_COUNT, count_)));
        UiCanvas::stamp(canvas, *countField_, LayoutManager::RIGHT_TOP, -15, 12);
    }
    showFace(canvas);
}

} // namespace tav

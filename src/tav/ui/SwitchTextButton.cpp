/*
 * Draws the button face into one bitmap from the background and text of the current state. Both
 * backgrounds are rendered once, at construction, so a state change only picks the other pair and
 * redraws. Each finished face goes to showFace.
 */
#include "tav/ui/SwitchTextButton.h"

#include "tav/ui/UiCanvas.h"
#include "tav/ui/LayoutManager.h"

#include <algorithm>

namespace tav {

// Texts are passed on before off but backgrounds off before on. Each pair shares one type, so a
// swap compiles unnoticed.
SwitchTextButton::SwitchTextButton(std::shared_ptr<plat::TextField> onText, std::shared_ptr<plat::TextField> offText,
                                   int width, int height, bool on, const std::shared_ptr<ScaledBitmap>& offBg9,
                                   const std::shared_ptr<ScaledBitmap>& onBg9, double textOffsetX,
                                   double textOffsetY)
    : SwitchTextButton(std::move(onText), std::move(offText), width, height, width, height, on, offBg9, onBg9,
                       textOffsetX, textOffsetY)
{
    // During construction this call reaches this class's drawFace, never a subclass's override.
    drawFace();
}

// Leaves the face undrawn, so a subclass must call its own drawFace once its members are ready.
// Sizes below 1 become 1.
SwitchTextButton::SwitchTextButton(std::shared_ptr<plat::TextField> onText, std::shared_ptr<plat::TextField> offText,
                                   int canvasW, int canvasH, int backgroundW, int backgroundH, bool on,
                                   const std::shared_ptr<ScaledBitmap>& offBg9,
                                   const std::shared_ptr<ScaledBitmap>& onBg9, double textOffsetX,
                                   double textOffsetY)
    : textOffsX(textOffsetX)
    , textOffsY(textOffsetY)
    , canvasWidth_(std::max(1, canvasW))
    , canvasHeight_(std::max(1, canvasH))
    , onText_(std::move(onText))
    , offText_(std::move(offText))
    , offBackground_(UiCanvas::background(offBg9, std::max(1, backgroundW), std::max(1, backgroundH)))
    , onBackground_(UiCanvas::background(onBg9, std::max(1, backgroundW), std::max(1, backgroundH)))
    , on_(on)
{
}

void SwitchTextButton::refresh(bool on)
{
    on_ = on;
    drawFace();
}

plat::Bitmap& SwitchTextButton::clearBrush()
{
    // A new bitmap each time keeps the previous text from showing through.
    brush_ = plat::Bitmap(canvasWidth_, canvasHeight_);
    return brush_;
}

void SwitchTextButton::drawFace()
{
    plat::Bitmap& canvas = clearBrush();
    if (const auto& bg = background())
        UiCanvas::stamp(canvas, *bg, LayoutManager::LEFT_TOP);
    if (const auto& text = field())
        UiCanvas::stamp(canvas, *text, LayoutManager::CENTER_MIDDLE, textOffsX, textOffsY);
    showFace(canvas);
}

} // namespace tav

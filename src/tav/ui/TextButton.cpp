/*
 * Composes a text button's face from a background rendered to the button's size and a text field
 * stamped over it. Changes to the field or the public offsets show only after the next redraw.
 */
#include "tav/ui/TextButton.h"

#include "tav/ui/UiCanvas.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/UiTextFields.h"

#include <algorithm>

namespace tav {

// An offset of 5 is stored as 2. The size members must stay declared before background_, whose
// initializer reads them.
TextButton::TextButton(int width, int height, const std::shared_ptr<ScaledBitmap>& bg9,
                       std::shared_ptr<plat::TextField> textField, double textOffsetX, double textOffsetY)
    : textOffsX(textOffsetX)
    , textOffsY(textOffsetY - 3)
    , buttonWidth_(std::max(1, width))
    , buttonHeight_(std::max(1, height))
    , background_(UiCanvas::background(bg9, buttonWidth_, buttonHeight_))
    , textField_(std::move(textField))
{
    drawFace();
}

void TextButton::refresh(const std::string& text)
{
    // An empty text means redraw only, so it cannot blank the label.
    if (!text.empty() && textField_)
        UiTextFields::setText(*textField_, text);
    drawFace();
}

void TextButton::setBackground(const std::shared_ptr<ScaledBitmap>& bg9)
{
    // Null keeps the current background rather than removing it.
    if (!background_ || !bg9)
        return;
    background_ = UiCanvas::background(bg9, buttonWidth_, buttonHeight_);
    drawFace();
}

void TextButton::drawFace()
{
    brush_ = plat::Bitmap(buttonWidth_, buttonHeight_);
    if (background_)
        UiCanvas::stamp(brush_, *background_, LayoutManager::LEFT_TOP);
    if (textField_)
        UiCanvas::stamp(brush_, *textField_, LayoutManager::CENTER_MIDDLE, textOffsX, textOffsY);
    showFace(brush_);
}

} // namespace tav

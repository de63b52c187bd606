/*
 * Keeps a bitmap of fixed size, stamps a text field into its middle and shows it as the sprite's
 * picture. The constructor and setText() share redraw().
 */
#include "tav/ui/BitmapTextLabel.h"

#include "tav/ui/UiCanvas.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/UiTextFields.h"

#include <algorithm>

namespace tav {

// A width or height of 0 or less becomes 1.
BitmapTextLabel::BitmapTextLabel(int width, int height, plat::TextField& textField)
    : brush(std::max(1, width), std::max(1, height))
{
    redraw(textField);
}

void BitmapTextLabel::setText(plat::TextField& textField) { redraw(textField, textField.text()); }

void BitmapTextLabel::redraw(plat::TextField& textField, const std::string& text)
{
    // Clears the previous text, which would otherwise show through the new one.
    brush.fill(0);
    if (!text.empty())
        UiTextFields::setText(textField, text);
    UiCanvas::stamp(brush, textField, LayoutManager::CENTER_MIDDLE);
    overwrite(brush);
}

void BitmapTextLabel::dispose()
{
    ZoExtendedSprite::dispose();
    brush = plat::Bitmap();
}

} // namespace tav

// A pressable sprite of fixed size on which a caller's text field is drawn centred (the guild
// member list, the menu's profile comment). The label does not own the field.
#pragma once

#include "zokr/ex/ZoExtendedSprite.h"

#include "platform/bitmap/Bitmap.h"
#include "platform/bitmap/TextField.h"

namespace tav {

class BitmapTextLabel : public zokr::ZoExtendedSprite {
public:
    BitmapTextLabel(int width, int height, plat::TextField& textField);

    // Draws that field with its own text; an empty field clears the label.
    void setText(plat::TextField& textField);

    // The canvas, exactly the label's size.
    plat::Bitmap brush;

    void dispose() override;

private:
    void redraw(plat::TextField& textField, const std::string& text = "");
};

} // namespace tav

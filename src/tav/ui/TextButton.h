// A button showing a caller-made text field centred on an optional 9-slice background.
#pragma once

#include "tav/ui/ButtonBase.h"
#include "tav/ui/ScaledBitmap.h"

#include "platform/bitmap/TextField.h"

#include <memory>
#include <optional>
#include <string>

namespace tav {

class TextButton : public ButtonBase {
public:
    TextButton(int width, int height, const std::shared_ptr<ScaledBitmap>& bg9,
               std::shared_ptr<plat::TextField> textField, double textOffsetX = 0, double textOffsetY = 0);

    // Redraws; a non-empty text replaces the field's first.
    void refresh(const std::string& text = "");
    // Only a button built with a background takes a new one.
    void setBackground(const std::shared_ptr<ScaledBitmap>& bg9);

    const plat::Bitmap& brush() const { return brush_; }
    const std::shared_ptr<plat::TextField>& textField() const { return textField_; }
    double textOffsX = 0;
    // Kept 3 px above the offset asked for.
    double textOffsY = 0;

private:
    void drawFace();

    int buttonWidth_;
    int buttonHeight_;
    std::optional<plat::Bitmap> background_;
    std::shared_ptr<plat::TextField> textField_;
    plat::Bitmap brush_;
};

} // namespace tav

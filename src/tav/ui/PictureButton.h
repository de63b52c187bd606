// A button showing a picture centred on an optional 9-slice background, with an optional caption
// along its bottom.
#pragma once

#include "tav/ui/ButtonBase.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/ScaledBitmap.h"

#include "platform/bitmap/TextField.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tav {

class PictureButton : public ButtonBase {
public:
    static constexpr int CAPTION_SIZE = 28;
    static constexpr const char* CAPTION_FONT = "title";

    PictureButton(const ButtonPicture& image, int width, int height, const std::shared_ptr<ScaledBitmap>& bg9 = nullptr,
                  const std::string& text = "", uint32_t textColor = 0xFFFFFFFF, int textX = 0, int textY = 0,
                  int textSize = CAPTION_SIZE, const std::string& font = CAPTION_FONT);

    // A new picture, and a new background when one is given; the caption takes the button's tint.
    void changeBG(const ButtonPicture& image, const std::shared_ptr<ScaledBitmap>& bg9, int textX = 0, int textY = 0,
                  const std::string& text = "", int textSize = CAPTION_SIZE, const std::string& font = CAPTION_FONT);
    // The tint alone, leaving the pointer alone.
    void visualEnable() { color(ENABLED_COLOR); }
    void visualDisable() { color(DISABLED_COLOR); }

    const plat::Bitmap& brush() const { return brush_; }
    // The caption field of the last face; none without a caption.
    const std::shared_ptr<plat::TextField>& caption() const { return caption_; }

private:
    void drawFace(const std::string& text, uint32_t textColor, int textX, int textY, int textSize,
              const std::string& font);

    int buttonWidth_;
    int buttonHeight_;
    ButtonPicture image_;
    std::optional<plat::Bitmap> background_;
    plat::Bitmap brush_;
    std::shared_ptr<plat::TextField> caption_;
};

} // namespace tav

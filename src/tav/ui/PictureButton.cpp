/*
 * Paints a button's whole face into one bitmap, back to front: background, picture, caption. The
 * constructor and changeBG both end in drawFace, which rebuilds the bitmap from the stored picture
 * and background and hands it to the base class to show. The background is kept already scaled, so
 * a change of picture can reuse it.
 */
#include "tav/ui/PictureButton.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"

#include <algorithm>

namespace tav {

// Sizes below 1 are raised to 1. The background is built from the clamped members, which works
// because they are declared before it and so initialised first.
PictureButton::PictureButton(const ButtonPicture& image, int width, int height,
                             const std::shared_ptr<ScaledBitmap>& bg9, const std::string& text, uint32_t textColor,
                             int textX, int textY, int textSize, const std::string& font)
    : buttonWidth_(std::max(1, width))
    , buttonHeight_(std::max(1, height))
    , image_(image)
    , background_(UiCanvas::background(bg9, buttonWidth_, buttonHeight_))
{
    drawFace(text, textColor, textX, textY, textSize, font);
}

// A null bg9 keeps the present background. Without a text the old caption disappears, as the face
// is redrawn from nothing.
void PictureButton::changeBG(const ButtonPicture& image, const std::shared_ptr<ScaledBitmap>& bg9, int textX,
                             int textY, const std::string& text, int textSize, const std::string& font)
{
    image_ = image;
    if (bg9)
        background_ = UiCanvas::background(bg9, buttonWidth_, buttonHeight_);
    drawFace(text, color(), textX, textY, textSize, font);
}

void PictureButton::drawFace(const std::string& text, uint32_t textColor, int textX, int textY, int textSize,
                         const std::string& font)
{
    brush_ = plat::Bitmap(buttonWidth_, buttonHeight_);
    if (background_)
        UiCanvas::stamp(brush_, *background_, LayoutManager::LEFT_TOP);
    UiCanvas::stamp(brush_, image_, LayoutManager::CENTER_MIDDLE);
    caption_.reset();
    if (!text.empty()) {
        const UiTexts& texts = UiPorts::textSource();
        UiTextStyle style;
        style.width = buttonWidth_;
        style.font = font;
        // Any language code beginning with "fr" gets a caption 4 px smaller, so the default 28
        // becomes 24.
        style.size = texts.language().rfind("fr", 0) == 0 ? textSize - 4 : textSize;
        style.color = textColor;
        style.align = plat::TextAlign::CENTER;
        style.shadowColor = 0xFF000000;
        style.bold = true;
        style.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK);
        caption_ = UiTextFields::make(style, texts.getTextPlain(text));
        UiCanvas::stamp(brush_, *caption_, LayoutManager::CENTER_BOTTOM, textX, textY);
    }
    showFace(brush_);
}

} // namespace tav

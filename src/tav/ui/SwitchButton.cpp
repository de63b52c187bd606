/*
 * Shows one of two faces, each a prepared background with a centred picture on it, and repaints
 * the face whenever the on state is set.
 */
#include "tav/ui/SwitchButton.h"

#include "tav/ui/LayoutManager.h"

#include <algorithm>

namespace tav {

// Sizes below 1 are raised to 1. Both backgrounds are made once at that size, so switching only
// has to stamp them.
SwitchButton::SwitchButton(const ButtonPicture& offImage, const ButtonPicture& onImage, int width, int height,
                           bool on, const std::shared_ptr<ScaledBitmap>& offBg9,
                           const std::shared_ptr<ScaledBitmap>& onBg9, double pictOffsetX, double pictOffsetY)
    : pictOffsX(pictOffsetX)
    , pictOffsY(pictOffsetY)
    , buttonWidth_(std::max(1, width))
    , buttonHeight_(std::max(1, height))
    , offImage_(offImage)
    , onImage_(onImage)
    , offBackground_(UiCanvas::background(offBg9, buttonWidth_, buttonHeight_))
    , onBackground_(UiCanvas::background(onBg9, buttonWidth_, buttonHeight_))
{
    refresh(on);
}

void SwitchButton::refresh(bool on)
{
    on_ = on;
    // Starting from a new bitmap keeps the other state's picture from showing through.
    brush_ = plat::Bitmap(buttonWidth_, buttonHeight_);
    if (const auto& background = on ? onBackground_ : offBackground_)
        UiCanvas::stamp(brush_, *background, LayoutManager::LEFT_TOP);
    // The picture is copied into the canvas without its own position.
    const ButtonPicture& image = on ? onImage_ : offImage_;
    // Without a picture the face is just its background.
    if (image.bitmap)
        UiCanvas::stamp(brush_, *image.bitmap, LayoutManager::CENTER_MIDDLE, pictOffsX, pictOffsY);
    showFace(brush_);
}

} // namespace tav

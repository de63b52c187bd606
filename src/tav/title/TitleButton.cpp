/*
 * Composes a button's picture from an optional background and a centred image, and runs the action
 * when pushed. A release reaches processPush() only if the press was not cancelled, while the back
 * key enters processPush() directly.
 */
#include "tav/title/TitleButton.h"

#include "tav/ui/CommonUIDesc.h"

#include <algorithm>

namespace tav {

TitleButton::TitleButton(const plat::Bitmap& image, int width, int height, const std::optional<plat::Bitmap>& background)
{
    changeBG(image, background, width, height);
    enableMouseClicks(true);
    mouseReleasedCallback = [this](zokr::ZoExtendedSprite&, double, double) {
        if (!canceledAfterPressed)
            processPush();
    };
}

void TitleButton::changeBG(const plat::Bitmap& image, const std::optional<plat::Bitmap>& background, int width, int height)
{
    load(compose(image, width, height, background));
}

void TitleButton::processPush()
{
    // A push on a button that no longer exists is ignored, which matters for the back key, as it
    // does not pass through the release handler.
    if (!exists)
        return;
    if (type_ == TYPE_NORMAL)
        CommonUIDesc::playButtonSound();
    if (callback_) {
        // Calls a copy, so an action that replaces callback_ does not destroy the function while
        // it is running.
        const auto fn = callback_;
        fn();
    }
}

plat::Bitmap TitleButton::compose(const plat::Bitmap& image, int width, int height,
                                  const std::optional<plat::Bitmap>& background)
{
    // A zero or negative size becomes 1, so there is always a canvas to draw on.
    const int w = std::max(width, 1);
    const int h = std::max(height, 1);
    plat::Bitmap canvas(w, h, 0);
    if (background)
        canvas.copyPixels(*background, {0, 0, background->width(), background->height()}, 0, 0, true);
    // An image larger than the canvas gets a negative offset and stays centred: 100 wide on 80
    // starts at -10.
    canvas.copyPixels(image, {0, 0, image.width(), image.height()}, (w - image.width()) / 2, (h - image.height()) / 2, true);
    return canvas;
}

} // namespace tav

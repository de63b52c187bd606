// The buttons that show a caption picture on a 9-slice button plate: the orange plate of the robo
// and reward displays and of a dialog's confirming button, the green one of a dialog's cancel.
#pragma once

#include "platform/bitmap/Bitmap.h"

#include <functional>
#include <memory>
#include <utility>

namespace tav {

class PictureButton;
class ScaledBitmap;

class PlateButton {
public:
    static constexpr const char* ORANGE = "btn_matorange";
    static constexpr const char* GREEN = "btn_matgreen3";

    // The built-in plate picture with its 9-slice grid.
    static std::shared_ptr<ScaledBitmap> plate(const char* name = ORANGE);
    // Without a caption the plate alone.
    static std::shared_ptr<PictureButton> make(const std::shared_ptr<const plat::Bitmap>& caption, int width,
                                               int height, const char* plateName = ORANGE);
    // The close button of a panel or shop: the close icon on the orange plate, with the cancel sound.
    static std::shared_ptr<PictureButton> makeClose(int width = 71, int height = 73);
    // A confirmation's run and cancel buttons, width x height each: the run caption on the orange
    // plate with `runSound`, the cancel caption on the green plate with the cancel sound; pushed,
    // they answer 0 and 1.
    static std::pair<std::shared_ptr<PictureButton>, std::shared_ptr<PictureButton>>
    makeConfirmation(const std::shared_ptr<const plat::Bitmap>& runCaption,
                     const std::shared_ptr<const plat::Bitmap>& cancelCaption, int width, int height, int runSound,
                     const std::function<void(int choice)>& answer);
    // A confirmation's two buttons on one line: the confirming one at the left on Android and at
    // the right on every other platform, the cancel on the other side.
    static void placeConfirmation(PictureButton& run, PictureButton& cancel, double left, double right, double y);
};

} // namespace tav

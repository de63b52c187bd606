// The buttons of the robo and reward displays: a caption picture on the orange 9-slice plate.
#pragma once

#include "platform/bitmap/Bitmap.h"

#include <memory>

namespace tav {

class PictureButton;
class ScaledBitmap;

class PlateButton {
public:
    static std::shared_ptr<ScaledBitmap> orangePlate();
    // Without a caption the plate alone.
    static std::shared_ptr<PictureButton> make(const std::shared_ptr<const plat::Bitmap>& caption, int width,
                                               int height);
};

} // namespace tav

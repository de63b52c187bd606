/*
 * Cuts a named picture into a 9-slice grid and stretches it to the wanted size, turning a failure
 * into a flat bitmap of that same size.
 */
#include "tav/world/WorldFrame.h"

#include "tav/ui/ScaledBitmap.h"

#include <iostream>
#include <stdexcept>

namespace tav {

plat::Bitmap WorldFrame::make(const std::string& name, int gridX, int gridY, int gridW, int gridH, int width, int height,
                              uint32_t fallback)
{
    try {
        plat::Bitmap frame = ScaledBitmap::createScale9GridBitmapData(name, gridX, gridY, gridW, gridH, width, height);
        if (!frame.empty())
            return frame;
    } catch (const std::exception& error) {
        std::cerr << "the frame " << name << " does not fit its grid: " << error.what() << "\n";
    }
    // Reached after an exception and after an empty result alike.
    return plat::Bitmap(width, height, fallback);
}

} // namespace tav

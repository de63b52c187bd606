// An RGBA8 picture held on the CPU with straight (not premultiplied) alpha, rows top to bottom.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

class Bitmap {
public:
    Bitmap() = default;
    // A bitmap of the given size filled with one ARGB colour (transparent black by default).
    Bitmap(int width, int height, uint32_t argb = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    // Pixels as R, G, B, A bytes, row after row.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& pixels() { return pixels_; }
    uint8_t* row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_ * 4; }
    const uint8_t* row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_ * 4; }

    // ARGB of one pixel; 0 outside the bitmap.
    uint32_t getPixel32(int x, int y) const;
    // Sets one pixel from ARGB; ignored outside the bitmap.
    void setPixel32(int x, int y, uint32_t argb);
    void fill(uint32_t argb);

    // Pixels with their colour multiplied by alpha, as the GPU's default blend wants them.
    std::vector<uint8_t> premultiplied() const;
    // A copy resampled to the given size with bilinear filtering (each side at least 1).
    Bitmap scaled(int width, int height) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

} // namespace plat

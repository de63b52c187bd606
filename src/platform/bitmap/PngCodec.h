// PNG files to and from bitmaps, with the private chunks some of our formats keep beside the pixels.
#pragma once

#include "platform/bitmap/Bitmap.h"

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace plat {

class PngError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PngCodec {
public:
    // Decodes any PNG colour type into RGBA8; fails with PngError on bad bytes.
    static Bitmap decode(const std::vector<uint8_t>& bytes);
    // Decodes and also returns the private chunks found (four-letter name to body).
    static Bitmap decode(const std::vector<uint8_t>& bytes, std::map<std::string, std::vector<uint8_t>>& chunks);
    static std::vector<uint8_t> encode(const Bitmap& bitmap,
                                       const std::map<std::string, std::vector<uint8_t>>& chunks = {});

    static Bitmap readFile(const std::string& path);
    static void writeFile(const std::string& path, const Bitmap& bitmap);

    // Pictures larger than this on either side are refused before anything is allocated.
    static constexpr uint32_t MAX_SIDE = 16384;
};

} // namespace plat

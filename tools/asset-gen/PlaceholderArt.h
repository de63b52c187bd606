// How placeholder pictures and sounds look and sound: a picture is filled with a colour derived
// from its path, framed by a darker line and labelled with its id or name; the variant of a locale
// folder has the opposite hue and carries the locale under the label. A sound is a short tone whose
// pitch comes from its path. Tests use the same functions to tell the placeholders apart.
#pragma once

#include "platform/bitmap/Bitmap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

class PlaceholderArt {
public:
    // The fill colour (ARGB, opaque) of the picture at basePath (the path of the "ja" edition) in
    // a locale; an empty locale or "ja" is the picture as written.
    static uint32_t fillColor(const std::string& basePath, const std::string& locale = "");
    static uint32_t borderColor(uint32_t fill);
    static plat::Bitmap picture(const std::string& basePath, const std::string& locale, int width, int height,
                                const std::string& label);

    // Mono 16-bit PCM in a WAV container; the player reads the format from the bytes.
    static std::vector<uint8_t> tone(const std::string& path, double seconds);
    static std::vector<uint8_t> silence(double seconds);
    static double pitchOf(const std::string& path);

    static constexpr int SAMPLE_RATE = 22050;
};

} // namespace assetgen

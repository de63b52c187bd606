// How placeholder pictures and sounds look and sound. Every kind of picture ("style" in the
// catalogue) has its palette and shape rules: bevelled buttons, framed panels with see-through
// centres, gauges as tracks and fills, icons as glyphs on discs, captions as their words in the
// locale's font, robos as drawn machines, the battle field with its two grids, planets, map
// markers, and bursts for effects. A sound is a short tone whose pitch comes from its path.
//
// Tests tell pictures apart by their key: the pixel (2, 2) of every picture carries the colour
// fillColor(path of the "ja" folder, locale) — opaque where the picture is, almost transparent
// where it is not, so it does not show — and keyOf answers it. A robo's chest shows the key of its
// armature in the card, the icon, the cut-in and the armature alike.
#pragma once

#include "tools/asset-gen/Asset.h"

#include "platform/bitmap/Bitmap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

class PlaceholderArt {
public:
    // The key colour (ARGB, opaque) of the picture at basePath (the path of the "ja" edition) in
    // a locale; an empty locale or "ja" is the picture as written.
    static uint32_t fillColor(const std::string& basePath, const std::string& locale = "");
    // The key a picture carries, opaque.
    static uint32_t keyOf(const plat::Bitmap& picture);
    static constexpr int KEY_X = 2;
    static constexpr int KEY_Y = 2;
    // A count-down button's bottom rows, where its word stands under the plate the game lays there
    // with the count-down's caption and time (the world map's raid button, 50 px of its 111).
    static constexpr int COUNTDOWN_PLATE_HEIGHT = 50;
    // A warning band's repeat: the raid encounter's bands scroll by this much and jump back.
    static constexpr int WARNING_BAND_PERIOD = 80;

    static plat::Bitmap picture(const Asset& asset);
    // The body of an armature: a machine for robos, a burst for effects.
    static plat::Bitmap armatureBody(const Asset& asset);
    // Whether pictures of a style draw their caption (and so need one in the caption table).
    static bool drawsCaption(const std::string& style);
    // The styles the art knows; a picture of another style fails the generator.
    static const std::vector<std::string>& styles();

    // Mono 16-bit PCM in a WAV container; the player reads the format from the bytes.
    static std::vector<uint8_t> tone(const std::string& path, double seconds);
    static std::vector<uint8_t> silence(double seconds);
    static double pitchOf(const std::string& path);

    static constexpr int SAMPLE_RATE = 22050;
};

} // namespace assetgen

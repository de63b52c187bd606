// How a text field sets its text.
#pragma once

#include <cstdint>
#include <string>

namespace plat {

enum class TextAlign { LEFT, CENTER, RIGHT };

struct TextFormat {
    // A font name of the game's convention (see FontLibrary); empty means the default font.
    std::string font;
    // In pixels.
    double size = 12;
    // RGB; the top byte is ignored, text is opaque.
    uint32_t color = 0x000000;
    bool bold = false;
    bool italic = false;
    TextAlign align = TextAlign::LEFT;
    // Pixels added between lines; may be negative.
    double leading = 0;
    // Pixels added after every character; may be negative.
    double letterSpacing = 0;
};

} // namespace plat

// Text fields of the bitmap toolkit as the UI kit makes them: a font name of the game's convention
// (a leading "_" names a device font, anything else an embedded one), a fixed width, and a height
// that follows the text.
#pragma once

#include "platform/bitmap/BitmapFilter.h"
#include "platform/bitmap/TextField.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tav {

struct UiTextStyle {
    double width = 100;
    std::string font;
    double size = 12;
    // ARGB or RGB; the toolkit takes the low 24 bits.
    uint32_t color = 0xFFFFFF;
    plat::TextAlign align = plat::TextAlign::LEFT;
    uint32_t shadowColor = 0;
    // Unset: bold for a device font, regular for an embedded one.
    std::optional<bool> bold;
    bool wordWrap = false;
    std::optional<plat::BitmapFilter> filter;
};

class UiTextFields {
public:
    static bool isDeviceFont(const std::string& font) { return !font.empty() && font[0] == '_'; }
    static std::shared_ptr<plat::TextField> make(const UiTextStyle& style, const std::string& text = "");
    // The kit's gothic text with the black glow that keeps it legible over pictures.
    static std::shared_ptr<plat::TextField> glowing(double size, double width, uint32_t color = 0xFFFFFF,
                                                    plat::TextAlign align = plat::TextAlign::LEFT);
    // Sets the text and fits the box's height to it.
    static void setText(plat::TextField& field, const std::string& text);
    static void fitHeight(plat::TextField& field);
    static void setColor(plat::TextField& field, uint32_t color);
    static void setSize(plat::TextField& field, double size);
};

} // namespace tav

// The look the first-run dialogs share: a dimming veil over the whole canvas with a 9-slice window
// centred on it, an inner band of translucent black between two dotted rules, white texts with a
// black glow, and caption pictures on 9-slice button backgrounds.
#pragma once

#include "platform/bitmap/Bitmap.h"
#include "platform/bitmap/TextField.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tav {

class PictureButton;
class UiLoads;

class FirstRunLook {
public:
    static constexpr const char* WINDOW = "mat_unit";
    static constexpr const char* ORANGE = "btn_matorange";
    static constexpr const char* GREEN = "btn_matgreen3";
    static constexpr const char* YELLOW = "btn_matyellow2";
    // The veil reaches 50 px beyond the canvas above and below.
    static constexpr int VEIL_OVERHANG = 50;

    // A picture as tall as the canvas and the overhang, to be shown at y -50, with the veil of that
    // alpha (0..255) and the window of that size centred, moved up by lift px.
    struct Window {
        plat::Bitmap canvas;
        // The window's top-left corner on the canvas.
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
    };
    static Window window(uint8_t veilAlpha, double width, double height, double lift = 0);
    // Translucent black at 15 % between the dotted rules at its top and bottom edges; y from the
    // window's top.
    static void band(Window& window, double bandWidth, double y, double bandHeight, const plat::Bitmap& dotline);
    // A rule alone, centred in the window.
    static void rule(Window& window, double ruleWidth, double y, const plat::Bitmap& dotline);
    // A text in the body font with a black glow, at x, y from the window's top-left, in a box of
    // that width; thick for titles.
    static void text(Window& window, const std::string& text, double size, plat::TextAlign align, double x, double y,
                     double boxWidth, uint32_t colour = 0xFFFFFF, bool thick = false);
    // A caption picture on a 9-slice background, scaled by captionScale.
    static std::shared_ptr<PictureButton> button(const plat::Bitmap& caption, const char* background, int width,
                                                 int height, double captionScale = 1);
    // Counts the load of a UI picture (a locale one when locale is set) into the dialog's loads.
    static void load(UiLoads& loads, const std::string& name, bool locale);
    // The picture loaded under that name; an empty one for a failed load.
    static const plat::Bitmap& picture(const UiLoads& loads, const std::string& name);
    // Whether the confirming button stands at the left (Android) or at the right (every other
    // platform).
    static bool confirmLeft();
};

} // namespace tav

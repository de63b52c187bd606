// What the title's own dialogs share: a window of a built-in 9-slice frame over a full-screen
// half-transparent veil, texts drawn into it, caption buttons on plates, the platform's order of
// an answer pair, and the first-occurrence substitutions of their texts.
#pragma once

#include "platform/bitmap/Bitmap.h"
#include "platform/bitmap/BitmapFilter.h"
#include "platform/bitmap/TextField.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace zokr {
class ZoSprite;
}

namespace tav {

class PictureButton;

class AccountDialogParts {
public:
    static constexpr uint32_t VEIL_COLOR = 0x77000000;
    static constexpr const char* WINDOW = "mat_unit";

    // A window of that frame (15 px corners), white where the frame is missing.
    static plat::Bitmap window(const std::string& frame, double width, double height);
    // The veil with the window stamped at its place; the sprite covers the canvas.
    static std::shared_ptr<zokr::ZoSprite> veil(const plat::Bitmap& window, double x, double y);
    // The window's top-left corner when it is centred, moved up by `raise`.
    static double centredX(double width);
    static double centredY(double height, double raise = 0);

    struct Text {
        double size = 25;
        double width = 0;
        plat::TextAlign align = plat::TextAlign::CENTER;
        uint32_t color = 0xFFFFFFFF;
        std::optional<plat::BitmapFilter> filter;
        bool wordWrap = true;
    };
    // A text of the body font with a black glow unless another filter is given.
    static std::shared_ptr<plat::TextField> text(const std::string& content, const Text& style);
    // Draws the text into the bitmap with its top-left corner at (x, y); answers its height.
    static double drawText(plat::Bitmap& onto, const std::string& content, const Text& style, double x, double y);
    // A rule of the "dotline" picture across the width.
    static void drawRule(plat::Bitmap& onto, const std::shared_ptr<const plat::Bitmap>& dotline, double x, double y,
                         double width);

    // A window's heading: the title `margin` in from the left and `top` down, as wide as the window
    // less its margins, over a rule across the window at `ruleY`.
    static void drawHeading(plat::Bitmap& window, const std::string& title, Text style, double margin, double top,
                            const std::shared_ptr<const plat::Bitmap>& dotline, double ruleY);

    // A picture compiled into the application; none when it is missing.
    static std::shared_ptr<const plat::Bitmap> builtIn(const std::string& name);
    // A caption picture on a plate of that name, the caption drawn at `captionScale` of its size.
    static std::shared_ptr<PictureButton> button(const std::shared_ptr<const plat::Bitmap>& caption, int width,
                                                 int height, const char* plate, double captionScale = 1);
    // The confirming button stands at the left on Android, at the right elsewhere.
    static void placePair(PictureButton& ok, PictureButton& other, double left, double right, double y);
};

} // namespace tav

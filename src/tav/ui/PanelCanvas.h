// What widgets and dialogs compose their canvases with: packaged frames sized as 9-slices,
// pictures and texts placed at a point with an opacity.
#pragma once

#include "platform/bitmap/Bitmap.h"
#include "platform/bitmap/TextField.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tav::panelcanvas {

// A packaged frame as a 9-slice of w x h whose corners keep `corner` pixels (fewer on a picture
// too small for them); a transparent canvas when the picture is missing.
plat::Bitmap frame(const std::string& builtIn, int corner, int w, int h);
// The picture's top left at (x, y), rounded to whole pixels.
void drawAt(plat::Bitmap& canvas, const plat::Bitmap& picture, double x, double y, double alpha = 1);
// The field's text set and drawn with its top left at (x, y).
void place(plat::Bitmap& canvas, plat::TextField& field, const std::string& text, double x, double y);
// A field's text rendered once, to be placed again and again as the field itself would be.
struct KeptText {
    plat::Bitmap box;
    // Where the box lies from the point the field is placed at (an auto-sized field grows from
    // its alignment), and its height.
    double dx = 0;
    double dy = 0;
    double height = 0;
};
KeptText keep(plat::TextField& field, const std::string& text);
void place(plat::Bitmap& canvas, const KeptText& text, double x, double y);
// A gothic text field, with the kit's black glow unless asked otherwise.
std::shared_ptr<plat::TextField> text(double size, double width, uint32_t color,
                                      plat::TextAlign align = plat::TextAlign::LEFT, bool glow = true,
                                      const std::string& font = "");
// How far a gothic line of that size reaches from where its field is placed, the field's gutters
// included: for a row that moves what follows a text as long as the locale makes it.
double lineWidth(double size, const std::string& value);
// One line of text on a canvas of its own size, glowing.
plat::Bitmap textBitmap(const std::string& value, const std::string& font, double size, uint32_t color);
// The face of a square page button: the page arrow at that share of its size, no larger than the
// button, mirrored for the previous page.
plat::Bitmap pageArrow(bool previous, int size, double scale);
// A box of w x h in that ARGB colour.
plat::Bitmap box(int w, int h, uint32_t argb);

} // namespace tav::panelcanvas

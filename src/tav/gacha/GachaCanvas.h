// What the gacha's panels and dialogs compose their canvases with: texts of the kit's fonts, packaged
// frames stretched as 9-slices, pictures stamped at a point.
#pragma once

#include "platform/bitmap/Bitmap.h"
#include "platform/bitmap/TextField.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tav::gachacanvas {

// A text field of the font (the body font when empty) with the text set; glow picks the kit's
// black glow (thick for the balloon's counter).
enum class Glow { NONE, BLACK, THICK };
std::shared_ptr<plat::TextField> text(const std::string& content, double size, double width, uint32_t color,
                                      plat::TextAlign align = plat::TextAlign::LEFT, Glow glow = Glow::BLACK,
                                      const std::string& font = "");
// A packaged picture (or a loaded one) stretched to w x h around its centre rectangle; a plain box
// of the fallback colour when there is no picture.
plat::Bitmap frame(const std::string& builtIn, int gridX, int gridY, int gridW, int gridH, int w, int h,
                   uint32_t fallback = 0xFF303848);
plat::Bitmap frame(const std::optional<plat::Bitmap>& picture, int gridX, int gridY, int gridW, int gridH, int w, int h,
                   uint32_t fallback = 0xFF303848);
// The picture's top left at (x, y), rounded to whole pixels.
void drawAt(plat::Bitmap& canvas, const plat::Bitmap& picture, double x, double y);
// The field drawn with its top left at (x, y).
void drawAt(plat::Bitmap& canvas, plat::TextField& field, double x, double y);
// A packaged picture, none when the build has none of that name.
std::optional<plat::Bitmap> builtIn(const std::string& name);
// The dotted line stretched to the width.
void dotLine(plat::Bitmap& canvas, const std::shared_ptr<const plat::Bitmap>& dotline, int x, int y, int width);

// The robo's energy cost in white with the kit's cost label at (x, y), unless the robo is an
// experience material, which has no cost.
void drawCost(plat::Bitmap& canvas, int32_t roboId, double x, double y);
// Whether the robo is an experience material (no cost, level or draw count).
bool isMaterial(int32_t roboId);

} // namespace tav::gachacanvas

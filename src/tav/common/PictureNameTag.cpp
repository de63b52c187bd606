/*
 * Draws the file name over the bottom rows of the picture itself, so the pixels there are changed
 * for good.
 */
#include "tav/common/PictureNameTag.h"

#include "platform/bitmap/TextField.h"
#include "platform/config/Config.h"

#include <algorithm>
#include <cmath>

namespace tav {

bool PictureNameTag::enabled() { return plat::Config::instance().getBool(CONFIG_KEY, false); }

void PictureNameTag::apply(plat::Bitmap& picture, const std::string& path)
{
    // Pictures under 16 by 10 pixels stay untouched even with the switch on.
    if (!enabled() || picture.width() < 16 || picture.height() < 10)
        return;
    // Keeps what follows the last slash, or the whole path without one.
    const size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    plat::TextField tag;
    plat::TextFormat format;
    format.size = 9;
    format.color = 0xFFFFFF;
    tag.setFormat(format);
    tag.setText(name);
    tag.setAutoSize(plat::AutoSize::LEFT);
    const plat::Bitmap words = tag.render();
    // Clips the plate to the picture: a 120 by 13 text on a 100 by 80 picture gives w 100, h 13
    // and top 67.
    const int w = std::min(picture.width(), words.width()), h = std::min(picture.height(), words.height());
    const int top = picture.height() - h;
    // A dark plate keeps the name readable over any picture.
    for (int y = top; y < picture.height(); ++y)
        for (int x = 0; x < w; ++x)
            picture.setPixel32(x, y, 0xC0000000u);
    plat::Matrix2D at;
    at.translate(0, top);
    picture.draw(words, at);
}

} // namespace tav

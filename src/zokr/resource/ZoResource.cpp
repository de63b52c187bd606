#include "zokr/resource/ZoResource.h"

#include <cstdlib>

namespace zokr {

std::shared_ptr<ZoFont> ZoResource::font()
{
    if (!font_)
        font_ = ZoFont::fromFont("system", true, 16, true);
    return font_;
}

std::shared_ptr<const ZoEmbeddedImage> ZoResource::BUTTON()
{
    // A placeholder drawn here: light grey faces in a dark frame, the hover face lighter, the down face darker.
    static const std::shared_ptr<const ZoEmbeddedImage> picture = [] {
        constexpr int w = 150, h = 30;
        plat::Bitmap bitmap(w * 3, h, 0xFF404040);
        const uint32_t faces[] = {0xFFD0D0D0, 0xFFF0F0F0, 0xFFA8A8A8};
        for (int i = 0; i < 3; ++i)
            bitmap.fillRect({i * w + 1, 1, w - 2, h - 2}, faces[i]);
        return std::make_shared<const ZoEmbeddedImage>(ZoEmbeddedImage{"ZoResource.BUTTON", std::move(bitmap)});
    }();
    return picture;
}

std::shared_ptr<const ZoEmbeddedImage> ZoResource::ICON()
{
    // A placeholder: a light diamond on a dark square.
    static const std::shared_ptr<const ZoEmbeddedImage> picture = [] {
        constexpr int size = 32;
        plat::Bitmap bitmap(size, size, 0xFF202838);
        for (int y = 0; y < size; ++y) {
            const int reach = size / 2 - 2 - std::abs(2 * y - size + 1) / 2;
            if (reach > 0)
                bitmap.fillRect({size / 2 - reach, y, 2 * reach, 1}, 0xFF90B0E0);
        }
        return std::make_shared<const ZoEmbeddedImage>(ZoEmbeddedImage{"ZoResource.ICON", std::move(bitmap)});
    }();
    return picture;
}

std::shared_ptr<const ZoEmbeddedImage> ZoResource::FONT_BITMAP()
{
    // A placeholder sheet: every printable glyph an opaque white block inside its transparent cell,
    // the space left empty, so a text drawn from it shows where each letter sits.
    static const std::shared_ptr<const ZoEmbeddedImage> picture = [] {
        constexpr int cell = 16, columns = 16, glyphs = 96;
        plat::Bitmap bitmap(cell * columns, cell * (glyphs / columns), 0x00000000);
        for (int i = 1; i < glyphs - 1; ++i)
            bitmap.fillRect({(i % columns) * cell + 3, (i / columns) * cell + 2, cell - 6, cell - 4}, 0xFFFFFFFF);
        return std::make_shared<const ZoEmbeddedImage>(ZoEmbeddedImage{"ZoResource.FONT_BITMAP", std::move(bitmap)});
    }();
    return picture;
}

void ZoResource::reset(bool lostContext)
{
    if (lostContext || !font_)
        return;
    // Its texture belongs to a context that is gone: forget the handle rather than delete a
    // handle of that number in the new one.
    if (font_->texture)
        font_->texture->texture = plat::GpuTexture{};
    font_->dispose();
    font_.reset();
}

} // namespace zokr

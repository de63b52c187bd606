/*
 * Draws the badge and the button faces that carry it as new bitmaps, keeping no state between
 * calls. face() calls picture() for the badge, so both show a count the same way.
 */
#include "tav/ui/NoticeBadge.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/UiTextFields.h"

#include <string>

namespace tav {

// Draws whatever count it is given, 0 included; leaving out the badge is up to face(). If the
// notice picture is missing, the number stands alone.
plat::Bitmap NoticeBadge::picture(int32_t count)
{
    plat::Bitmap badge(WIDTH, HEIGHT, 0);
    if (const auto notice = CommonUIDesc::builtIn("mat_notice"))
        badge.copyPixels(notice->bitmap, notice->bitmap.rect(), 0, 0, true);
    UiTextStyle style;
    style.width = WIDTH;
    style.font = CommonUIDesc::titleFontName;
    style.size = 24;
    style.align = plat::TextAlign::CENTER;
    style.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK);
    auto text = UiTextFields::make(style, std::to_string(count));
    text->setPosition(0, (HEIGHT - text->height()) / 2);
    text->drawOnto(badge);
    return badge;
}

plat::Bitmap NoticeBadge::face(const plat::Bitmap* picture, int width, int height, int32_t count)
{
    plat::Bitmap face(width, height, 0);
    // A picture 80 px high in a face of 90 starts at y 10, which leaves room above it for the
    // badge.
    if (picture)
        face.copyPixels(*picture, picture->rect(), 0, height - picture->height(), true);
    if (count > 0) {
        // The class name is needed because the parameter `picture` hides the function.
        const plat::Bitmap badge = NoticeBadge::picture(count);
        face.copyPixels(badge, badge.rect(), width - WIDTH, 0, true);
    }
    return face;
}

} // namespace tav

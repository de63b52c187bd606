#include "tav/ui/NoticeBadge.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/UiTextFields.h"

#include <string>

namespace tav {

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

} // namespace tav

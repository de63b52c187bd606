/*
 * Paints a whole button face into one bitmap and hands it to the button base, so any change of
 * caption or count means painting again from the background up. The values given at construction
 * are kept apart from the ones last shown: refresh() changes only the shown ones, and
 * refreshShowingInfoNum() goes back to the constructed caption, colour and offsets.
 */
#include "tav/friends/FriendMenuButton.h"

#include "tav/data/GameSetting.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/NoticeBadge.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/ScaledBitmap.h"
#include "tav/ui/UiCanvas.h"

#include <algorithm>

namespace tav {

namespace gc = panelcanvas;

FriendMenuButton::FriendMenuButton(Picture icon, Picture textImage, int w, int h, std::shared_ptr<ScaledBitmap> background,
                                   std::string caption, int32_t badge, uint32_t captionColor, double offsetX, double offsetY)
    : icon_(std::move(icon))
    , textImage_(std::move(textImage))
    , buttonWidth_(w)
    , buttonHeight_(h)
    , background_(std::move(background))
    , caption_(std::move(caption))
    , captionColor_(captionColor)
    , offsetX_(offsetX)
    , offsetY_(offsetY)
{
    refresh(caption_, badge, captionColor_, offsetX_, offsetY_);
}

void FriendMenuButton::refreshShowingInfoNum(int32_t badge) { refresh(caption_, badge, captionColor_, offsetX_, offsetY_); }

void FriendMenuButton::refresh(const std::string& caption, int32_t badge, uint32_t color, double offsetX, double offsetY)
{
    shownCaption_ = caption;
    shownBadge_ = badge;
    plat::Bitmap face(buttonWidth_, buttonHeight_);
    if (const auto bg = UiCanvas::background(background_, buttonWidth_, buttonHeight_))
        gc::drawAt(face, *bg, 0, 0);
    else
        gc::drawAt(face, gc::frame("mat_unit_black2", 15, buttonWidth_, buttonHeight_), 0, 0);
    // Left edge of the space for text and caption: 12 without an icon, otherwise the icon's right
    // side plus a gap of 8.
    double iconRight = 12;
    if (icon_ && !icon_->empty()) {
        // Keeps 12 free above and below the icon and never enlarges it. On a button 100 high, an
        // icon 152 high gets 76 / 152 = 0.5.
        const double scale = std::min(1.0, (buttonHeight_ - 24.0) / icon_->height());
        const plat::Bitmap small = icon_->scaled(int(icon_->width() * scale), int(icon_->height() * scale));
        gc::drawAt(face, small, 12, (buttonHeight_ - small.height()) / 2.0);
        iconRight = 12 + small.width() + 8;
    }
    const bool captioned = !caption.empty();
    if (textImage_ && !textImage_->empty()) {
        // The text picture is shrunk to the width left between the icon and a right margin of 12,
        // then centred in it.
        const double room = buttonWidth_ - iconRight - 12;
        const double scale = std::min(1.0, room / textImage_->width());
        const plat::Bitmap text = textImage_->scaled(int(textImage_->width() * scale), int(textImage_->height() * scale));
        const double top = (buttonHeight_ - text.height()) / 2.0 - (captioned ? 22 : 0);
        gc::drawAt(face, text, iconRight + (room - text.width()) / 2, top);
    }
    if (captioned) {
        // Tests for a language code that starts with fr, so regional forms also get the smaller
        // type.
        const double size = GameSetting::language.rfind("fr", 0) == 0 ? 24 : 28;
        auto field = gc::text(size, buttonWidth_ - iconRight - 12, color, plat::TextAlign::CENTER, true, CommonUIDesc::titleFontName);
        gc::place(face, *field, GameSetting::getTextPlain(caption), iconRight + offsetX, buttonHeight_ - field->height() - 14 + offsetY);
    }
    // A count of zero or less draws no badge. Above 99 the picture stays at 99, while badge()
    // still returns the full number.
    if (badge > 0) {
        const plat::Bitmap mark = NoticeBadge::picture(std::min(99, badge));
        gc::drawAt(face, mark, buttonWidth_ - mark.width() - 4, 4);
    }
    showFace(face);
}

} // namespace tav

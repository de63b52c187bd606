/*
 * Draws the guild icon and its count badge into one button face, redrawn in full by refresh().
 */
#include "tav/world/GuildButton.h"

#include "tav/ui/NoticeBadge.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include <algorithm>

namespace tav {

GuildButton::GuildButton(int32_t count)
    : loads_(std::make_shared<UiLoads>())
{
    // When the icon arrives, the face is drawn again with the count last given, which count_ keeps
    // uncapped.
    UiPorts::assetSource().loadLocaleUI("btn_guild", loads_->into("btn_guild", guard([this](const UiLoads::Picture&) { refresh(count_); })));
    refresh(count);
}

bool GuildButton::isLoaded() const { return loads_->done(); }

void GuildButton::refresh(int32_t count)
{
    count_ = count;
    // 120 shows as 99; zero and negative counts give no badge.
    badge_ = count > 0 ? std::min(BADGE_MAX, count) : 0;
    plat::Bitmap face(WIDTH, HEIGHT, 0);
    // The icon is centred and stands on the lower edge: one 80 wide starts at x 5.
    if (const auto picture = loads_->get("btn_guild"); picture && !picture->empty())
        face.copyPixels(*picture, picture->rect(), (WIDTH - picture->width()) / 2, HEIGHT - picture->height(), true);
    if (badge_ > 0) {
        const plat::Bitmap badge = NoticeBadge::picture(badge_);
        face.copyPixels(badge, badge.rect(), WIDTH - NoticeBadge::WIDTH, 0, true);
    }
    showFace(face);
}

void GuildButton::dispose()
{
    loads_->dispose();
    ButtonBase::dispose();
}

} // namespace tav

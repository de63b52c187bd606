#include "tav/world/ChallengeCubeButton.h"

#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/NoticeBadge.h"

namespace tav {

ChallengeCubeButton::ChallengeCubeButton()
    : loads_(std::make_shared<UiLoads>())
{
    UiPorts::assetSource().loadLocaleUI("btn_cube", loads_->into("btn_cube"));
}

bool ChallengeCubeButton::isLoaded() const { return loads_->done(); }

void ChallengeCubeButton::setup(int32_t num)
{
    badge_ = num > 0 ? num : 0;
    plat::Bitmap face(WIDTH, HEIGHT, 0);
    if (const auto picture = loads_->get("btn_cube"))
        face.copyPixels(*picture, picture->rect(), 0, HEIGHT - picture->height(), true);
    if (badge_ > 0) {
        const plat::Bitmap badge = NoticeBadge::picture(badge_);
        face.copyPixels(badge, badge.rect(), WIDTH - NoticeBadge::WIDTH, 0, true);
    }
    showFace(face);
}

void ChallengeCubeButton::dispose()
{
    loads_->dispose();
    ButtonBase::dispose();
}

} // namespace tav

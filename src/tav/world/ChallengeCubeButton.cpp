/*
 * Loads the cube button's picture and, in setup(), builds its face with the count, which needs
 * isLoaded() to be true first for the picture to appear.
 */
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
    const auto picture = loads_->get("btn_cube");
    // The picture stands on the bottom edge: one 100 high starts at y 34 of 134, leaving the space
    // above it free.
    if (picture && !picture->empty())
        picture_ = zokr::ZoRect(0, HEIGHT - picture->height(), picture->width(), picture->height());
    showFace(NoticeBadge::face(picture.get(), WIDTH, HEIGHT, badge_));
}

void ChallengeCubeButton::dispose()
{
    loads_->dispose();
    ButtonBase::dispose();
}

} // namespace tav

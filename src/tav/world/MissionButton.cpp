/*
 * Requests the button's picture at construction and draws the face on refresh, which should follow
 * isLoaded because it takes whatever picture is there at that moment.
 */
#include "tav/world/MissionButton.h"

#include "tav/ui/NoticeBadge.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include <algorithm>

namespace tav {

MissionButton::MissionButton()
    : loads_(std::make_shared<UiLoads>())
{
    UiPorts::assetSource().loadLocaleUI("btn_mission", loads_->into("btn_mission"));
}

bool MissionButton::isLoaded() const { return loads_->done(); }

void MissionButton::refresh(int32_t count)
{
    // Keeps the badge within 0 to 99: 150 shows 99, and -3 shows none.
    badge_ = count > 0 ? std::min(MAX_SHOWN, count) : 0;
    const auto picture = loads_->get("btn_mission");
    showFace(NoticeBadge::face(picture.get(), WIDTH, HEIGHT, badge_));
}

double MissionButton::markReach() const { return WIDTH - NoticeBadge::WIDTH - 2; }

void MissionButton::dispose()
{
    loads_->dispose();
    ButtonBase::dispose();
}

} // namespace tav

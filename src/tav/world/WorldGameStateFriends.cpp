// The world map's pieces of the friends feature: the event banner with what its tap leads to, and
// the friend markers on the zones with the follow changes that redraw them.
#include "tav/world/WorldGameState.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/data/arguments/WebViewArguments.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/EventBannerData.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/UserProfileData.h"
#include "tav/friends/map/EventBannerContainer.h"
#include "tav/friends/map/WorldFriendIconButton.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/MessageDialog.h"
#include "tav/world/PlanetListGroup.h"

#include "zokr/Zo.h"
#include "zokr/ZoHooks.h"

#include <algorithm>

namespace tav {

using zokr::Zo;

namespace {

// The to-universe button's width, beside which the banner stands.
constexpr double TO_UNIVERSE_WIDTH = 120;
constexpr double MARKER_RIGHT = 30;
constexpr double MARKER_UP = 45;

} // namespace

void WorldGameState::buildEventBanner()
{
    ForeDrawingLayer fore;
    banner_ = std::make_shared<EventBannerContainer>(BANNER_WIDTH, BANNER_HEIGHT, UserDataWrapper::wrapper.getEnableEventData(),
                                                     guard([this](const std::shared_ptr<EventBannerData>& event) {
                                                         onEventBanner(event);
                                                     }));
    const double x = Zo::width - TO_UNIVERSE_WIDTH - BANNER_WIDTH - 8;
    const double y = Zo::height - BANNER_HEIGHT - 8;
    banner_->x = x;
    banner_->y = y;
    banner_->setBasePosition(x, y);
    add(banner_);
    // The Japanese edition keeps the banner off until the player has reached the gacha.
    const RuleDef* r = GameSetting::def ? GameSetting::def->rule.get() : nullptr;
    const bool gachaReached = r && r->gachaTicketZoneId > 0 && UserDataWrapper::wrapper.isZoneCleared(r->gachaTicketZoneId);
    if (!Zo::isLocaleTovanel() && !gachaReached)
        banner_->destroy();
}

void WorldGameState::onEventBanner(const std::shared_ptr<EventBannerData>& event)
{
    if (!event)
        return;
    if (event->eventType == EVENT_TYPE_GACHA) {
        enterGacha();
        return;
    }
    if ((event->planetID == -1 && !event->dialogMessage.empty()) || !event->dialogURL.empty()) {
        if (!event->useDialog) {
            openEventLink(*event);
            return;
        }
        std::optional<std::string> image;
        if (!event->dialogImagePath.empty())
            image = event->dialogImagePath;
        const auto shown = event;
        MessageDialog::show(event->dialogType, event->dialogMessage, guard([this, shown](int answer) {
                                if (answer == 0)
                                    openEventLink(*shown);
                            }),
                            event->dialogTitle, event->dialogBGColorType, image);
        return;
    }
    travelToPlanet(event->planetID);
}

void WorldGameState::openEventLink(const EventBannerData& event)
{
    const std::string url = Zo::isIOSPlatform() && !event.dialogiOSURL.empty() ? event.dialogiOSURL : event.dialogURL;
    if (url.empty())
        return;
    if (event.dialogNavigate) {
        if (zokr::ZoHooks::browser)
            zokr::ZoHooks::browser->openURL(url);
        return;
    }
    ZoUtil::pushDialog(WEB_VIEW_DIALOG, WebViewArguments{url, nullptr, ""});
}

std::shared_ptr<WorldFriendIconButton> WorldGameState::makeFriendMarker(int32_t zoneId, double x, double y)
{
    auto marker = std::make_shared<WorldFriendIconButton>();
    if (const auto& friends = UserDataWrapper::wrapper.getFriendList())
        marker->setup(*friends, zoneId, guard([this] { reloadPlanetFriendList(); }));
    // Beside the zone's point, but never past the canvas: the planet view does not scroll, so a
    // marker of a zone near the right edge would be cut with no way to see the friend's name.
    // Such a marker stands as far to the left of the point instead: pushed back only as far as
    // the edge, it lay over the zone's own symbol and label.
    const double drawnWidth = FriendIconButton::WIDTH * FriendIconButton::MARKER_SCALE;
    const bool fitsRight = x + MARKER_RIGHT + drawnWidth <= double(Zo::width);
    marker->x = fitsRight ? x + MARKER_RIGHT : std::max(x - MARKER_RIGHT - drawnWidth, 0.0);
    marker->y = std::max(y - MARKER_UP, 0.0);
    marker->setBasePosition(marker->x, marker->y);
    if (movingY_ != 0) {
        marker->visible = false;
        marker->disable(true);
    }
    return marker;
}

std::shared_ptr<WorldFriendIconButton> WorldGameState::friendMarker(int32_t zoneId) const
{
    if (!friendMarkerGroup_)
        return nullptr;
    for (const auto& member : friendMarkerGroup_->members())
        if (auto marker = std::dynamic_pointer_cast<WorldFriendIconButton>(member); marker && marker->getStageIndex() == zoneId)
            return marker;
    return nullptr;
}

void WorldGameState::changeFriendStateCallback(int32_t type, const std::shared_ptr<UserProfileData>& profile)
{
    if (!profile)
        return;
    if (const auto marker = friendMarker(profile->numClearedMainZones))
        marker->refresh(type, profile);
    reloadPlanetFriendList();
}

void WorldGameState::reloadPlanetFriendList()
{
    if (planetList_)
        planetList_->reloadFriendListButton(planetInfoGroup_);
}

} // namespace tav

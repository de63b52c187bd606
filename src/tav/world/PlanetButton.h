// One main planet of the universe field: its picture, name image and title composed into one
// 256 x 256 texture, its look by state (open, locked, closed today, event over), and the balloons
// that hang above and below it.
#pragma once

#include "tav/ui/ButtonBase.h"

#include <cstdint>
#include <memory>
#include <string>

namespace zokr {
class ZoGroup;
}

namespace tav {

class MessageBalloon;
class PlanetFriendIconButton;
class PlanetDefWrapper;

class PlanetButton : public ButtonBase {
public:
    static constexpr int SIZE = 256;
    static constexpr uint32_t BALLOON_TEXT_COLOR = 0xFF444444;
    static constexpr int32_t PLANET_EVENT_TYPE = 3;
    // The friends marker's place on the button.
    static constexpr double FRIEND_MARKER_X = 190;
    static constexpr double FRIEND_MARKER_Y = 50;

    PlanetButton(int32_t planetId, int width, int height, std::shared_ptr<zokr::ZoGroup> group);

    // The picture loads; called once the button is owned.
    void startLoads();
    bool isCurrentPlanet(int32_t planetId) const;
    void setupMessageBalloon(const std::shared_ptr<zokr::ZoGroup>& group);
    void setupUpperMessageBalloon(const std::shared_ptr<zokr::ZoGroup>& group, const std::string& message);
    void setupUnderMessageBalloon(const std::shared_ptr<zokr::ZoGroup>& group, const std::string& message);
    // The marker of the followed friends on this planet: built, or rebuilt after a follow change,
    // from the player's friend list; none while the list is unknown.
    void setupFriendButton(const std::shared_ptr<zokr::ZoGroup>& group);
    void reloadFriendButton(const std::shared_ptr<zokr::ZoGroup>& group);
    // The balloons and the friends marker hide and show with the universe view.
    void destroyMessage();
    void reviveMessage();
    void setVisible(bool b) override;
    void dispose() override;
    void setBasePosition(double x, double y);
    int32_t getPlanetID() const;

    std::shared_ptr<PlanetDefWrapper> wrapper;
    double baseX = 0;
    double baseY = 0;
    std::shared_ptr<MessageBalloon> upperMessage;
    std::shared_ptr<MessageBalloon> underMessage;
    std::shared_ptr<PlanetFriendIconButton> planetFriendButton;
    // Whether the picture was composed locked (black, nameless).
    bool lockedLook() const { return locked_; }
    bool composed() const { return composed_; }

private:
    void compose(const std::shared_ptr<const plat::Bitmap>& planet, const std::shared_ptr<const plat::Bitmap>& name);
    std::shared_ptr<MessageBalloon> balloon(const std::shared_ptr<zokr::ZoGroup>& group, const std::string& message,
                                            bool upper);

    void showFriendButton(bool b);

    std::weak_ptr<zokr::ZoGroup> group_;
    // What the friends marker last answered: someone to show.
    bool friendsShown_ = false;
    bool locked_ = false;
    bool composed_ = false;
};

} // namespace tav

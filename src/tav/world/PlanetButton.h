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
class PlanetDefWrapper;

class PlanetButton : public ButtonBase {
public:
    static constexpr int SIZE = 256;
    static constexpr uint32_t BALLOON_TEXT_COLOR = 0xFF444444;
    static constexpr int32_t PLANET_EVENT_TYPE = 3;

    PlanetButton(int32_t planetId, int width, int height, std::shared_ptr<zokr::ZoGroup> group);

    // The picture loads; called once the button is owned.
    void startLoads();
    bool isCurrentPlanet(int32_t planetId) const;
    void setupMessageBalloon(const std::shared_ptr<zokr::ZoGroup>& group);
    void setupUpperMessageBalloon(const std::shared_ptr<zokr::ZoGroup>& group, const std::string& message);
    void setupUnderMessageBalloon(const std::shared_ptr<zokr::ZoGroup>& group, const std::string& message);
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
    // Whether the picture was composed locked (black, nameless).
    bool lockedLook() const { return locked_; }
    bool composed() const { return composed_; }

private:
    void compose(const std::shared_ptr<const plat::Bitmap>& planet, const std::shared_ptr<const plat::Bitmap>& name);
    std::shared_ptr<MessageBalloon> balloon(const std::shared_ptr<zokr::ZoGroup>& group, const std::string& message,
                                            bool upper);

    std::weak_ptr<zokr::ZoGroup> group_;
    bool locked_ = false;
    bool composed_ = false;
};

} // namespace tav

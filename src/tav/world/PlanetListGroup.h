// The universe field: one button per main planet over a horizontally swipeable list, and the
// motions that carry the planets between the planet view and the universe (the direct show, the
// rise with the fly-in of the other planets, and the fall onto a chosen planet).
#pragma once

#include "tav/ui/SwipeableGroup.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tav {

class PlanetButton;

class PlanetListGroup : public SwipeableGroup {
public:
    using PlanetCallback = std::function<void(int32_t planetId, PlanetListGroup& list)>;

    static constexpr double FLY_FROM = 1000;
    static constexpr double WAIT_AT = 700;
    static constexpr double FLY_SPEED = 2400;
    static constexpr double FLY_OUT = 4000;
    static constexpr double FLY_OUT_SPEED = 2500;
    static constexpr double FALL_POINT_X = 568;
    static constexpr double FALL_POINT_Y = 290;
    static constexpr int32_t FALL_PAUSE_MS = 400;

    PlanetListGroup(double x, double y, double width, double height);

    void setup(std::shared_ptr<zokr::ZoGroup> group, PlanetCallback callback);
    void showDirectPlanet(int32_t currentPlanetId, double riseSpeed = 0, double riseHeight = 0);
    void showPlanet(int32_t currentPlanetId, double riseSpeed, double riseHeight, int32_t directMovePlanetId = -1,
                    std::function<void(int32_t)> callback = {});
    void hidePlanet(int32_t planetId, double fallSpeed, std::function<void()> callback);
    // Every planet rebuilds its friends marker in the group, after a follow change.
    void reloadFriendListButton(const std::shared_ptr<zokr::ZoGroup>& group);
    void destroy() override;
    void revive() override;

    // In x order after setup.
    const std::vector<std::shared_ptr<PlanetButton>>& buttons() const { return buttons_; }
    int32_t lastindex = -1;
    int32_t directMovePlanetId = -1;

private:
    std::shared_ptr<PlanetButton> currentOf(int32_t planetId) const;
    double shiftFor(const PlanetButton& current, double scroll) const;
    void flyIn(const PlanetButton& current, double offset);
    void placeAlongRay(PlanetButton& button, const PlanetButton& from, double offset, double distance);
    void hideEndedEventPlanets();
    void tapped(PlanetButton& button);

    PlanetCallback planetCallback_;
    std::function<void(int32_t)> callback_;
    std::vector<std::shared_ptr<PlanetButton>> buttons_;
    int arrived_ = 0;
};

} // namespace tav

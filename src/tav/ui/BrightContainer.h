// A burst of sparkles flying outward from the centre of a show and fading out on their way.
#pragma once

#include "zokr/ZoGroup.h"
#include "zokr/ZoSprite.h"

#include <memory>
#include <vector>

namespace tav {

class BrightContainer : public zokr::ZoGroup {
public:
    static constexpr int SIZE = 1400;
    // How far a sparkle would fly if it did not fade first.
    static constexpr double FLIGHT = 700;

    BrightContainer(int num, int spd, int start, int time);

    void show();
    // Launches one sparkle.
    void setup(int idx);

    int speed;
    int fadestarttime;
    int fadetime;
    const std::shared_ptr<zokr::ZoGroup>& effects() const { return effects_; }
    const std::vector<std::shared_ptr<zokr::ZoSprite>>& sparkles() const { return sparkles_; }

private:
    std::shared_ptr<zokr::ZoGroup> effects_;
    std::vector<std::shared_ptr<zokr::ZoSprite>> sparkles_;
};

} // namespace tav

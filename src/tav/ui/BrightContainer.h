// A burst of sparkles flying out from the centre of a 1400 x 1400 box, each fading out on its way
// and removing itself when it has faded.
#pragma once

#include "zokr/ZoGroup.h"

#include <memory>
#include <vector>

namespace tav {

class BrightContainer : public zokr::ZoGroup {
public:
    static constexpr int SIZE = 1400;
    static constexpr double REACH = 700;

    // num sparkles flying at spd px/s, each fading from `start` ms after show() over `time` ms.
    BrightContainer(int num, int spd, int start, int time);

    void show();
    // Launches sparkle idx: clockwise from straight up, idx * 360 / num degrees.
    void setup(int idx);

    const std::shared_ptr<zokr::ZoGroup>& effects() const { return effects_; }

    int speed;
    int fadestarttime;
    int fadetime;

private:
    int num_;
    std::shared_ptr<zokr::ZoGroup> effects_;
    std::vector<std::shared_ptr<zokr::ZoEntity>> sparkles_;
};

} // namespace tav

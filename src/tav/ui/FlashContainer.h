// The glow behind a newly shown robo: a large additive halo that fades in and turns slowly, and a
// glow circle that fades in and then pulses. Owners build a first one early only to have its two
// pictures cached, and later build the real one and set it up at once.
#pragma once

#include "zokr/ZoGroup.h"

#include <memory>

namespace zokr {
class ZoSprite;
}

namespace tav {

class UiLoads;

class FlashContainer : public zokr::ZoGroup {
public:
    static constexpr int SIZE = 1400;
    static constexpr int GLOW_SIZE = 512;
    static constexpr int FADE_IN_MS = 150;

    FlashContainer();

    bool isLoaded() const override;
    // Both hidden until show().
    void setup(bool haloEnabled = true);
    void show();
    void dispose() override;

    const std::shared_ptr<zokr::ZoSprite>& halo() const { return halo_; }
    const std::shared_ptr<zokr::ZoSprite>& glow() const { return glow_; }

private:
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<zokr::ZoSprite> halo_;
    std::shared_ptr<zokr::ZoSprite> glow_;
};

} // namespace tav

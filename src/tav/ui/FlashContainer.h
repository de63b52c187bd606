// The glow behind a robo that a show presents: a large additive halo that fades in and turns
// slowly, and a glow circle that fades in and then pulses.
#pragma once

#include "zokr/ZoGroup.h"
#include "zokr/ZoSprite.h"

#include "platform/bitmap/Bitmap.h"

#include <memory>

namespace tav {

class UiLoads;

class FlashContainer : public zokr::ZoGroup {
public:
    static constexpr int SIZE = 1400;
    static constexpr int GLOW_SIZE = 512;
    static constexpr int FADE_MS = 150;

    // Starts loading both pictures; a container made only to have them cached may be disposed at once.
    FlashContainer();

    bool isLoaded() const override;
    void setup(bool haloEnabled = true);
    void show();

    const std::shared_ptr<zokr::ZoSprite>& halo() const { return halo_; }
    const std::shared_ptr<zokr::ZoSprite>& glow() const { return glow_; }

private:
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<zokr::ZoSprite> halo_;
    std::shared_ptr<zokr::ZoSprite> glow_;
};

} // namespace tav

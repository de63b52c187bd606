// The celebration of a robo a grade evolution made: a white flash over a dark backdrop, the new
// robo's cut-in gliding in with its glow, the information panel and the "txt_evocomplet" banner
// coming down, sparkles and a voice. The panel's close button ends it; then the callback runs.
#pragma once

#include "tav/ui/RoboShowSteps.h"
#include "zokr/ZoState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace plat {
class Sound;
}

namespace zokr {
class ZoEntity;
class ZoSprite;
}

namespace tav {

class BrightContainer;
class FlashContainer;
class FollowPictureSprite;
class GetRoboTitle;
class RoboDataWrapper;
class RoboInfo;
class UiLoads;

class RoboGradeEvolutionDirect : public zokr::ZoState {
public:
    static constexpr uint32_t BACKDROP = 0xDD000000;
    static constexpr int32_t FLASH_WHITE_MS = roboshow::FLASH_WHITE_MS;
    static constexpr int32_t FLASH_MS = roboshow::FLASH_MS;
    static constexpr int32_t PANEL_DELAY_MS = 50;
    static constexpr double CUTIN_SIZE = 640;
    static constexpr double CUTIN_AREA = 568;
    static constexpr double SLIDE_SPEED = 3000;
    static constexpr double GLOW_X = 285;
    static constexpr double SPARKLE_X = 320;
    using Callback = std::function<void()>;

    RoboGradeEvolutionDirect(std::shared_ptr<RoboDataWrapper> robo, Callback callback);
    static std::shared_ptr<RoboGradeEvolutionDirect> show(std::shared_ptr<RoboDataWrapper> robo, Callback callback);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    // The information panel once it has come; none during the flash and the glide.
    const std::shared_ptr<RoboInfo>& panel() const { return panel_; }
    const std::shared_ptr<GetRoboTitle>& banner() const { return banner_; }

private:
    void showRobo();
    void showPanel();
    void close();

    std::shared_ptr<RoboDataWrapper> robo_;
    Callback callback_;
    std::shared_ptr<UiLoads> loads_;
    int32_t savedLayer_ = 0;
    std::vector<std::shared_ptr<zokr::ZoEntity>> warmUps_;
    std::shared_ptr<zokr::ZoSprite> backdrop_;
    roboshow::WhiteFlash flash_;
    std::shared_ptr<FlashContainer> glow_;
    std::shared_ptr<FollowPictureSprite> cutin_;
    std::shared_ptr<RoboInfo> panel_;
    std::shared_ptr<GetRoboTitle> banner_;
    std::shared_ptr<BrightContainer> sparkles_;
    std::shared_ptr<plat::Sound> voice_;
    bool closed_ = false;
};

} // namespace tav

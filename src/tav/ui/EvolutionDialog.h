// The presentation of robos whose evolution grade a reward raised: per robo a white flash, its
// cut-in sliding in, the limit-break banner and the before/after panel with a button to the next
// robo or to close, and an "n / total" counter when more than one evolved.
#pragma once

#include "tav/data/compati/RoboData.h"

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
class ZoSprite;
}

namespace tav {

class BrightContainer;
class CardCounter;
class EvolutionInfo;
class FlashContainer;
class FollowPictureSprite;
class GetRoboTitle;
class RoboDataWrapper;
class UiLoads;

class EvolutionDialog : public zokr::ZoState {
public:
    // Entries may be null: a null "before" entry means no evolution at that index.
    using Robos = std::vector<std::shared_ptr<RoboData>>;
    using Flags = std::vector<int32_t>;
    using Callback = std::function<void()>;

    static constexpr uint32_t DIM_COLOR = 0x77000000;
    static constexpr int32_t FLASH_MS = roboshow::FLASH_MS;
    static constexpr int32_t FLASH_WHITE_MS = roboshow::FLASH_WHITE_MS;
    static constexpr int32_t PANEL_DELAY_MS = 50;
    static constexpr double CUTIN_SIZE = 640;
    static constexpr double CUTIN_AREA = 568;
    static constexpr double SLIDE_SPEED = 3000;
    static constexpr double COUNTER_SPEED = 2000;

    EvolutionDialog(Robos oldRobo, Robos newRobo, Flags newRoboFlag, Callback callback);
    // Pushed behind the loading wait until the cut-ins and voices are in.
    static std::shared_ptr<EvolutionDialog> show(Robos oldRobo, Robos newRobo, Flags newRoboFlag,
                                                 Callback callback = {});

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    // The robos presented, after the filter.
    int count() const { return int(news_.size()); }
    // The index of the robo on screen; -1 before the first.
    int shown() const { return shown_; }
    int nextIdx() const { return nextIdx_; }
    const std::shared_ptr<CardCounter>& counter() const { return counter_; }
    const std::shared_ptr<EvolutionInfo>& panel() const { return panel_; }
    const std::shared_ptr<GetRoboTitle>& banner() const { return banner_; }
    const std::shared_ptr<FollowPictureSprite>& cutin() const { return cutin_; }
    const std::shared_ptr<FlashContainer>& glow() const { return glow_; }
    const std::shared_ptr<BrightContainer>& sparkles() const { return sparkles_; }
    // The white flash in progress; none between flashes.
    const std::shared_ptr<zokr::ZoSprite>& flash() const { return flash_.sprite(); }

private:
    void showRobo(int i);
    void showPanel(int i);
    void panelAction();
    void changeFlash(int j);
    void clearShown();
    void close();
    void onBackKey();

    Robos oldRobo_;
    Robos newRobo_;
    Flags newRoboFlag_;
    Callback callback_;
    std::vector<std::shared_ptr<RoboDataWrapper>> olds_;
    std::vector<std::shared_ptr<RoboDataWrapper>> news_;
    Flags flags_;
    std::shared_ptr<UiLoads> loads_;
    std::vector<std::shared_ptr<zokr::ZoEntity>> warmUps_;
    int shown_ = -1;
    int nextIdx_ = 0;
    bool sliding_ = false;
    bool closed_ = false;
    std::shared_ptr<zokr::ZoSprite> dim_;
    std::shared_ptr<CardCounter> counter_;
    roboshow::WhiteFlash flash_;
    std::shared_ptr<FollowPictureSprite> cutin_;
    std::shared_ptr<FlashContainer> glow_;
    std::shared_ptr<BrightContainer> sparkles_;
    std::shared_ptr<EvolutionInfo> panel_;
    std::shared_ptr<GetRoboTitle> banner_;
    std::shared_ptr<plat::Sound> voice_;
};

} // namespace tav

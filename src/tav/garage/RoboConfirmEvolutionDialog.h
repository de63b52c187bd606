// The question before a grade evolution: the robo and the kind it turns into side by side, their
// level rows, the price in coins, run or cancel. The answer (0 run, 1 cancel) comes once, after the
// dialog has closed; the evolution itself is the garage's.
#pragma once

#include "tav/ui/ConfirmationAnswer.h"
#include "zokr/ZoState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zokr {
class ZoSprite;
}

namespace tav {

class PictureButton;
class RoboDataWrapper;
class UiLoads;

class RoboConfirmEvolutionDialog : public zokr::ZoState {
public:
    static constexpr int WINDOW_WIDTH = 510;
    static constexpr int WINDOW_HEIGHT = 560;
    static constexpr int CARD_WIDTH = 100;
    static constexpr int CARD_HEIGHT = 116;
    static constexpr int CARD_TOP = 92;
    static constexpr int CARD_OFFSET = 120;
    static constexpr int BUTTON_WIDTH = 210;
    static constexpr int BUTTON_HEIGHT = 81;
    static constexpr uint32_t COVER = 0x77000000;
    static constexpr uint32_t TARGET_COLOR = 0xFFFFF04C;
    static constexpr double HALO_SCALE = 0.26;
    // The entry animation's length, after which the halo fades in over the same fade.
    static constexpr int32_t ENTRY_MS = 150;
    using Callback = std::function<void(int choice)>;

    RoboConfirmEvolutionDialog(std::shared_ptr<RoboDataWrapper> robo, Callback callback);
    static std::shared_ptr<RoboConfirmEvolutionDialog> show(std::shared_ptr<RoboDataWrapper> robo, Callback callback);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    // The kind the robo turns into shows its first level under the cap of grade 0.
    static int32_t targetLevelCap(int32_t targetRoboId);

    const std::shared_ptr<PictureButton>& runButton() const { return run_; }
    const std::shared_ptr<PictureButton>& cancelButton() const { return cancel_; }
    // The texts as drawn: the two level rows and the price.
    const std::string& shownLevel() const { return shownLevel_; }
    const std::string& shownTargetLevel() const { return shownTargetLevel_; }
    const std::string& shownPrice() const { return shownPrice_; }

private:
    void answer(int choice);

    std::shared_ptr<RoboDataWrapper> robo_;
    ConfirmationAnswer answer_;
    std::shared_ptr<UiLoads> loads_;
    int32_t savedLayer_ = 0;
    std::shared_ptr<zokr::ZoSprite> halo_;
    std::shared_ptr<PictureButton> run_;
    std::shared_ptr<PictureButton> cancel_;
    std::string shownLevel_;
    std::string shownTargetLevel_;
    std::string shownPrice_;
};

} // namespace tav

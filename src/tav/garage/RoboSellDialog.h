// The question before a robo is sold: its card, the price it fetches, run or cancel. The answer
// (0 run, 1 cancel) comes once, after the dialog has closed; the sale itself is the opener's.
#pragma once

#include "platform/bitmap/Bitmap.h"
#include "tav/ui/ConfirmationAnswer.h"
#include "zokr/ZoState.h"

#include <cstdint>
#include <string>

#include <functional>
#include <memory>

namespace zokr {
class ZoSprite;
}

namespace tav {

class PictureButton;
class RoboDataWrapper;
class UiLoads;

class RoboSellDialog : public zokr::ZoState {
public:
    static constexpr int WINDOW_WIDTH = 560;
    static constexpr int WINDOW_HEIGHT = 470;
    static constexpr int BUTTON_WIDTH = 210;
    static constexpr int BUTTON_HEIGHT = 81;
    static constexpr uint32_t COVER = 0x77000000;
    static constexpr uint32_t WINDOW_FILL = 0xF0283440;
    using Callback = std::function<void(int choice)>;

    RoboSellDialog(std::shared_ptr<RoboDataWrapper> robo, Callback callback);
    static std::shared_ptr<RoboSellDialog> show(std::shared_ptr<RoboDataWrapper> robo, Callback callback);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    const std::shared_ptr<PictureButton>& runButton() const { return run_; }
    const std::shared_ptr<PictureButton>& cancelButton() const { return cancel_; }
    // The price as shown.
    const std::string& shownPrice() const { return shownPrice_; }

private:
    void answer(int choice);
    void drawCard(const std::shared_ptr<const plat::Bitmap>& picture);

    std::shared_ptr<RoboDataWrapper> robo_;
    ConfirmationAnswer answer_;
    std::shared_ptr<UiLoads> loads_;
    int32_t savedLayer_ = 0;
    double windowX_ = 0;
    double windowY_ = 0;
    std::shared_ptr<const plat::Bitmap> card_;
    std::shared_ptr<zokr::ZoSprite> cardSprite_;
    std::shared_ptr<PictureButton> run_;
    std::shared_ptr<PictureButton> cancel_;
    std::string shownPrice_;
};

} // namespace tav

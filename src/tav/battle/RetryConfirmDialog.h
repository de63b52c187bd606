// The retry offer after a lost battle: what a retry costs in premium currency or how many free
// retries are left, a warning when rewards collected in the battle would be lost, and the player's
// choice. OK leaves the dialog open for the screen, which closes it once it goes ahead; cancel
// closes it first.
#pragma once

#include "zokr/ZoState.h"

#include "platform/bitmap/Bitmap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace plat {
class Bitmap;
}

namespace zokr {
class ZoSprite;
}

namespace tav {

class ButtonBase;
class ZoTextLabel;

class RetryConfirmDialog : public zokr::ZoState {
public:
    static constexpr const char* CLASS_NAME = "RetryConfirmDialog";
    static constexpr int32_t CHOOSE_RETRY = 0;
    static constexpr int32_t CHOOSE_CANCEL = 1;

    // choose, then for a retry the refresh of the holdings line and the close.
    using Callback = std::function<void(int32_t choose, std::function<void()> refresh, std::function<void()> finish)>;

    struct Arguments {
        int32_t retryUseMetal = 0;
        int32_t restFreeRetryNum = 0;
        bool existsTreasure = false;
        Callback callback;
    };

    explicit RetryConfirmDialog(Arguments arguments);

    bool isLoaded() const override { return loadCountdown == 0 && ZoState::isLoaded(); }
    void create() override;

    const std::shared_ptr<ButtonBase>& okButton() const { return ok_; }
    const std::shared_ptr<ButtonBase>& cancelButton() const { return cancel_; }
    // The texts of the description, the retry line and the holdings line as shown.
    const std::string& descriptionText() const { return description_; }
    const std::string& retryLineText() const { return retryLine_; }
    std::string holdingsText() const;
    const std::shared_ptr<ZoTextLabel>& descriptionLabel() const { return descriptionLabel_; }
    const std::shared_ptr<ZoTextLabel>& retryLineLabel() const { return retryLineLabel_; }
    const std::shared_ptr<ZoTextLabel>& holdingsLabel() const { return holdings_; }
    // The dark box around the cost and its stone, on the screen.
    const plat::PixelRect& costBox() const { return costBox_; }
    const std::shared_ptr<ZoTextLabel>& costLabel() const { return cost_; }
    const std::shared_ptr<zokr::ZoSprite>& stoneSprite() const { return stone_; }
    const std::shared_ptr<zokr::ZoSprite>& windowSprite() const { return window_; }

private:
    void refreshHoldings();

    Arguments arguments_;
    int32_t loadCountdown = 0;
    std::shared_ptr<plat::Bitmap> dotline_;
    std::shared_ptr<plat::Bitmap> picture_;
    std::shared_ptr<plat::Bitmap> runCaption_;
    std::shared_ptr<plat::Bitmap> cancelCaption_;
    std::string description_;
    std::string retryLine_;
    std::shared_ptr<ZoTextLabel> descriptionLabel_;
    std::shared_ptr<ZoTextLabel> retryLineLabel_;
    std::shared_ptr<ZoTextLabel> holdings_;
    plat::PixelRect costBox_;
    std::shared_ptr<ZoTextLabel> cost_;
    std::shared_ptr<zokr::ZoSprite> stone_;
    std::shared_ptr<zokr::ZoSprite> window_;
    std::shared_ptr<ButtonBase> ok_;
    std::shared_ptr<ButtonBase> cancel_;
};

} // namespace tav

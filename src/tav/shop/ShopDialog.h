// The window every confirmation and shortage dialog of the shops shares: a veil over the screen, a
// framed window, a confirming and a cancelling button at its bottom (the confirming one at the
// lower left on Android, at the lower right elsewhere), the back key on cancel, the shared
// rise-and-fade entry, and one answer (0 confirm, 1 cancel) given after the dialog has closed.
#pragma once

#include "platform/bitmap/Bitmap.h"
#include "tav/ui/ConfirmationAnswer.h"
#include "zokr/ZoState.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

namespace tav {

class PictureButton;
class UiLoads;

class ShopDialog : public zokr::ZoState {
public:
    static constexpr int BUTTON_WIDTH = 210;
    static constexpr int BUTTON_HEIGHT = 81;
    static constexpr int BUTTON_MARGIN = 30;
    static constexpr uint32_t VEIL = 0x80000000;
    static constexpr uint32_t WINDOW_FILL = 0xF0283440;
    static constexpr uint32_t BAND_FILL = 0x99000000;
    using Callback = std::function<void(int choice)>;

    struct Look {
        int width = 510;
        int height = 440;
        // Locale pictures of the two buttons' captions.
        std::string confirmCaption = "txt_run";
        std::string cancelCaption = "txt_cancel";
        // The confirming button's sound (ButtonBase types); a purchase plays its own.
        int confirmSound = -1;
        // One button only, the cancelling one, centred on the orange plate.
        bool closeOnly = false;
    };

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    // None for a dialog with only its close button.
    const std::shared_ptr<PictureButton>& confirmButton() const { return confirm_; }
    const std::shared_ptr<PictureButton>& cancelButton() const { return cancel_; }
    double windowX() const { return windowX_; }
    double windowY() const { return windowY_; }
    const Look& look() const { return look_; }

protected:
    ShopDialog(Look look, Callback callback);

    // Draws the content into the window's canvas, in window coordinates.
    virtual void drawWindow(plat::Bitmap& window) = 0;
    // The dotted rule across the window at each height.
    void drawRules(plat::Bitmap& window, std::initializer_list<int> at) const;
    // The darker band between two rules.
    void drawBand(plat::Bitmap& window, int top, int height) const;
    void answer(int choice);

    std::shared_ptr<UiLoads> loads_;

private:
    Look look_;
    ConfirmationAnswer answer_;
    int32_t savedLayer_ = 0;
    double windowX_ = 0;
    double windowY_ = 0;
    std::shared_ptr<PictureButton> confirm_;
    std::shared_ptr<PictureButton> cancel_;
};

} // namespace tav

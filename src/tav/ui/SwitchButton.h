// A button showing one of two pictures, each on its own optional background. The owner's action
// decides the state and calls refresh; the button never switches by itself.
#pragma once

#include "tav/ui/ButtonBase.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/ScaledBitmap.h"

#include <memory>
#include <optional>

namespace tav {

class SwitchButton : public ButtonBase {
public:
    SwitchButton(const ButtonPicture& offImage, const ButtonPicture& onImage, int width, int height, bool on = false,
                 const std::shared_ptr<ScaledBitmap>& offBg9 = nullptr,
                 const std::shared_ptr<ScaledBitmap>& onBg9 = nullptr, double pictOffsetX = 0, double pictOffsetY = 0);

    void refresh(bool on);
    bool isOn() const { return on_; }
    const plat::Bitmap& brush() const { return brush_; }

    double pictOffsX = 0;
    double pictOffsY = 0;

private:
    int buttonWidth_;
    int buttonHeight_;
    ButtonPicture offImage_;
    ButtonPicture onImage_;
    std::optional<plat::Bitmap> offBackground_;
    std::optional<plat::Bitmap> onBackground_;
    bool on_ = false;
    plat::Bitmap brush_;
};

} // namespace tav

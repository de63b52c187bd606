// A button showing one of two caller-made text fields, each on its own optional background (the
// tabs of the guild-flag editor). The owner's action calls refresh.
#pragma once

#include "tav/ui/ButtonBase.h"
#include "tav/ui/ScaledBitmap.h"

#include "platform/bitmap/TextField.h"

#include <memory>
#include <optional>

namespace tav {

class SwitchTextButton : public ButtonBase {
public:
    SwitchTextButton(std::shared_ptr<plat::TextField> onText, std::shared_ptr<plat::TextField> offText, int width,
                     int height, bool on = false, const std::shared_ptr<ScaledBitmap>& offBg9 = nullptr,
                     const std::shared_ptr<ScaledBitmap>& onBg9 = nullptr, double textOffsetX = 0,
                     double textOffsetY = 0);

    void refresh(bool on);
    bool isOn() const { return on_; }
    const plat::Bitmap& brush() const { return brush_; }

    double textOffsX = 0;
    double textOffsY = 0;

protected:
    // A face of canvasW x canvasH over backgrounds of backgroundW x backgroundH, drawn by the subclass.
    SwitchTextButton(std::shared_ptr<plat::TextField> onText, std::shared_ptr<plat::TextField> offText, int canvasW,
                     int canvasH, int backgroundW, int backgroundH, bool on, const std::shared_ptr<ScaledBitmap>& offBg9,
                     const std::shared_ptr<ScaledBitmap>& onBg9, double textOffsetX, double textOffsetY);

    const std::optional<plat::Bitmap>& background() const { return on_ ? onBackground_ : offBackground_; }
    const std::shared_ptr<plat::TextField>& field() const { return on_ ? onText_ : offText_; }
    // A cleared canvas of the button's size.
    plat::Bitmap& clearBrush();
    void setOn(bool on) { on_ = on; }
    virtual void drawFace();

private:

    int canvasWidth_;
    int canvasHeight_;
    std::shared_ptr<plat::TextField> onText_;
    std::shared_ptr<plat::TextField> offText_;
    std::optional<plat::Bitmap> offBackground_;
    std::optional<plat::Bitmap> onBackground_;
    bool on_ = false;
    plat::Bitmap brush_;
};

} // namespace tav

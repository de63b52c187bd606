// What every push button shares: the picture swells while held, the action runs 120 ms of real time
// after the release with the button's sound, and all input is shut off in between, so a double tap
// acts once. Subclasses only draw their face into a canvas.
#pragma once

#include "zokr/ZoRect.h"
#include "zokr/ZoState.h"
#include "zokr/ex/ZoExtendedSprite.h"

#include "platform/bitmap/Bitmap.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

namespace tav {

class ButtonBase : public zokr::ZoExtendedSprite, public zokr::ZoBackKeyButton {
public:
    // The sound played with the action.
    static constexpr int TYPE_OFF = -1;
    static constexpr int TYPE_NORMAL = 0;
    static constexpr int TYPE_OK = 1;
    static constexpr int TYPE_CANCEL = 2;
    static constexpr int TYPE_PUSH = 3;

    static constexpr uint32_t ENABLED_COLOR = 0xFFFFFFFF;
    static constexpr uint32_t DISABLED_COLOR = 0xFF707070;
    // Real time between a release and its action.
    static constexpr int32_t PUSH_DELAY_MS = 120;

    using Callback = std::function<void()>;

    explicit ButtonBase(double x = 0, double y = 0);

    // The action is dropped at its first push: later taps only show the effects.
    bool once = false;
    int type = TYPE_NORMAL;
    // Press and release effects.
    bool useAffect = true;
    // A home position for owners that slide the button away and back.
    double baseX = 0;
    double baseY = 0;

    void setType(int t) { type = t; }
    virtual void setButtonCallback(Callback callback) { callback_ = std::move(callback); }
    const Callback& getCallback() const { return callback_; }
    void setBasePosition(double x, double y);

    // Enabled buttons take part in click arbitration. Disabling a held button cancels its press.
    void enable();
    void disable(bool keepColor = false);
    // Presses and releases of that sprite act on this button while it is enabled.
    void relateMouseHandler(const std::shared_ptr<zokr::ZoExtendedSprite>& sprite);

    void mousePressedHandler() override;
    void mouseReleasedHandler(bool cancel) override;
    // Runs the action after `delay` ms of real time under an input lock keyed by the button.
    virtual void processPush(int32_t delay);

    // The hardware back key acts at once, with the sound.
    bool mouseAccessible() const override { return zokr::ZoExtendedSprite::mouseAccessible; }
    void processPush() override { processPush(0); }

    static void playSound(int type);

    // The part of the button its picture fills, in the button's own coordinates: all of it, unless
    // its face keeps room for something beside the picture.
    virtual zokr::ZoRect pictureBounds() const { return zokr::ZoRect(0, 0, width, height); }
    // How far right of the button's left edge a mark laid over its picture may reach before it
    // covers the count badge its face draws over the picture; no bound on a face that draws none
    // there.
    virtual double markReach() const { return std::numeric_limits<double>::infinity(); }

protected:
    // Uploads a finished face as the sprite's picture; the first one sets the size.
    void showFace(const plat::Bitmap& face);

private:
    Callback callback_;
};

} // namespace tav

// A screen or a modal dialog: a group on the engine's state stack, with the hooks the stack calls.
#pragma once

#include "zokr/ZoGroup.h"

#include "platform/bitmap/Bitmap.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace zokr {

// A button that the hardware back key can press (the game's buttons are these).
class ZoBackKeyButton {
public:
    virtual ~ZoBackKeyButton() = default;
    // Whether the button takes the pointer now.
    virtual bool mouseAccessible() const = 0;
    // Acts as if tapped.
    virtual void processPush() = 0;
};

// A swipe gesture's direction: -1, 0 or 1 on each axis.
struct ZoGestureSwipe {
    int offsetX = 0;
    int offsetY = 0;
};

class ZoState : public ZoGroup {
public:
    // Factor on elapsed time while this state is on top.
    double timeScale = 1;
    // A lower state updates when marked, or when no state above it is marked.
    bool persistentUpdate = false;
    // A lower state is drawn when marked.
    bool persistentDraw = true;
    // A sub-panel that takes the clicks while the state's own members do not; runs on real time
    // while the game is suspended.
    std::shared_ptr<ZoGroup> dialog;
    // A member that keeps taking clicks beside the sub-panel.
    std::shared_ptr<ZoEntity> exSprite;

    virtual void create() { }
    // False while the engine's sequenced queue still has work.
    bool isLoaded() const override;
    // The top state when `source` is pushed above it.
    virtual void onPause(const ZoState& source) { }
    // The new top state after `source` was popped.
    virtual void onResume(const ZoState& source) { }
    virtual void onHardwareBackKeyDown();
    virtual void onGestureSwipe(const ZoGestureSwipe& event) { }
    void update() override;
    void draw() override;
    void dispose() override;

    void setHardwareBackKeyFunction(std::function<void()> fn) { backKeyFunction_ = std::move(fn); }

    void takeScreenShotBitMapData();
    const plat::Bitmap* getScreenShotBitmapData() const { return screenshot_ ? &*screenshot_ : nullptr; }
    const plat::Bitmap* takeAndGetScreenShotBitmapData();

protected:
    // The button is held weakly: it is a member of this state's tree.
    void setHardwareBackKeyButton(const std::shared_ptr<ZoBackKeyButton>& button) { backKeyButton_ = button; }

private:
    std::weak_ptr<ZoBackKeyButton> backKeyButton_;
    std::function<void()> backKeyFunction_;
    std::optional<plat::Bitmap> screenshot_;
};

} // namespace zokr

// A dialog button: a caption picture over a 9-slice background, acting 120 ms of real time after
// an uncancelled release under an input lock, with the sound of its type.
#pragma once

#include "zokr/ZoState.h"
#include "zokr/ex/ZoExtendedSprite.h"

#include "platform/bitmap/Bitmap.h"

#include <functional>
#include <string>

namespace tav {

class DialogButton : public zokr::ZoExtendedSprite, public zokr::ZoBackKeyButton {
public:
    static constexpr int TYPE_OFF = -1;
    static constexpr int TYPE_NORMAL = 0;
    static constexpr int TYPE_OK = 1;
    static constexpr int TYPE_CANCEL = 2;
    static constexpr int TYPE_PUSH = 3;
    static constexpr int32_t PUSH_DELAY_MS = 120;

    DialogButton(const plat::Bitmap& caption, const std::string& background, int width, int height);

    int type = TYPE_NORMAL;
    void setType(int t) { type = t; }
    void setButtonCallback(std::function<void()> callback) { callback_ = std::move(callback); }

    void mouseReleasedHandler(bool cancel) override;
    void processPush(int32_t delay);
    bool mouseAccessible() const override { return zokr::ZoExtendedSprite::mouseAccessible; }
    void processPush() override { processPush(0); }

private:
    std::function<void()> callback_;
};

} // namespace tav

// An engine sprite that drives one object of the display list: every update copies its position,
// scale, rotation, alpha and visibility onto the display object, so screens place, parent,
// animate, flicker, shake and click it like any other sprite. Without a display object it is a
// plain clickable sprite.
#pragma once

#include "platform/displaylist/DisplayContainer.h"
#include "zokr/ex/ZoExtendedSprite.h"

#include <functional>
#include <memory>

namespace tav {

class ZoDisplaySprite : public zokr::ZoExtendedSprite {
public:
    ZoDisplaySprite();
    ~ZoDisplaySprite() override;

    // Shows the sprite's state from the next update on; attached to displayParent when that is set.
    void setupByDisplayObject(const std::shared_ptr<plat::DisplayObject>& obj);
    // Remembers container (the display list's stage when none is given) and attaches the display
    // object to it on top, when there is one.
    void display(const std::shared_ptr<plat::DisplayContainer>& container = nullptr);
    // Detaches the display object; displayParent stays.
    void undisplay();

    void update() override;
    void setVisible(bool b) override;
    void destroy() override;
    void revive() override;
    void dispose() override;

    std::shared_ptr<plat::DisplayObject> displayObject;
    std::shared_ptr<plat::DisplayContainer> displayParent;
    std::function<void(ZoDisplaySprite&)> setupCompleted;
};

} // namespace tav

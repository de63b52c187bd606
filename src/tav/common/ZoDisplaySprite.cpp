#include "tav/common/ZoDisplaySprite.h"

#include "platform/displaylist/DisplayList.h"
#include "zokr/Zo.h"
#include "zokr/camera/ZoCamera.h"

#include <cmath>

namespace tav {

ZoDisplaySprite::ZoDisplaySprite() = default;

ZoDisplaySprite::~ZoDisplaySprite()
{
    if (displayObject)
        displayObject->removeFromParent();
}

void ZoDisplaySprite::setupByDisplayObject(const std::shared_ptr<plat::DisplayObject>& obj)
{
    if (!obj)
        return;
    // A sprite that has a size keeps it: it is its click area.
    if (width == 0 && height == 0) {
        width = obj->width();
        height = obj->height();
    }
    displayObject = obj;
    obj->setVisible(false);
    if (displayParent)
        displayParent->addChild(obj);
    if (setupCompleted)
        setupCompleted(*this);
}

void ZoDisplaySprite::display(const std::shared_ptr<plat::DisplayContainer>& container)
{
    displayParent = container;
    if (!displayParent) {
        if (plat::DisplayList* list = plat::DisplayList::current())
            displayParent = list->stage();
    }
    if (displayObject && displayParent)
        displayParent->addChild(displayObject);
}

void ZoDisplaySprite::undisplay()
{
    if (displayObject)
        displayObject->removeFromParent();
}

void ZoDisplaySprite::update()
{
    ZoExtendedSprite::update();
    if (!displayObject)
        return;
    // Display objects stand in canvas pixels: the camera's scroll and the zoom are not applied,
    // its shake is.
    const zokr::ZoCamera* camera = zokr::Zo::camera();
    const zokr::ZoPoint shake = camera ? camera->effectOffset : zokr::ZoPoint{};
    displayObject->setVisible(visible && !pose.hide);
    displayObject->setPosition(float(x - offset.x + parentOffset.x + pose.offsetX + shake.x),
                               float(y - offset.y + parentOffset.y + pose.offsetY + shake.y));
    displayObject->setScale(float(scale.x * pose.scaleX), float(scale.y * pose.scaleY));
    displayObject->setRotation(float(angle * M_PI / 180));
    displayObject->setAlpha(float(alpha() * pose.alpha));
}

void ZoDisplaySprite::setVisible(bool b)
{
    ZoExtendedSprite::setVisible(b);
    // A destroyed sprite is not updated, so its object would show where it was first put (the
    // canvas's corner) when a layer is shown over it; it shows again when revived.
    if (displayObject)
        displayObject->setVisible(b && exists);
}

void ZoDisplaySprite::destroy()
{
    ZoExtendedSprite::destroy();
    if (displayObject)
        displayObject->setVisible(false);
}

void ZoDisplaySprite::revive()
{
    ZoExtendedSprite::revive();
    if (displayObject)
        displayObject->setVisible(true);
}

void ZoDisplaySprite::dispose()
{
    if (displayObject) {
        displayObject->removeFromParent();
        displayObject->dispose();
        displayObject.reset();
    }
    ZoExtendedSprite::dispose();
}

} // namespace tav

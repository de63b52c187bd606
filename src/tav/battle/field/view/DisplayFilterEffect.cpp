/*
 * Finds the display object anew through a weak pointer on each use, so subclasses must expect null
 * when the sprite has gone or has no object yet.
 */
#include "tav/battle/field/view/DisplayFilterEffect.h"

#include "tav/common/ZoDisplaySprite.h"

#include <stdexcept>

namespace tav {

void DisplayFilterEffect::setSprite(const std::shared_ptr<zokr::ZoSprite>& owner)
{
    auto display = std::dynamic_pointer_cast<ZoDisplaySprite>(owner);
    if (!display)
        throw std::invalid_argument("");
    target_ = display;
    ZoSpriteEffect::setSprite(owner);
}

plat::DisplayObject* DisplayFilterEffect::displayObject() const
{
    auto display = target_.lock();
    return display ? display->displayObject.get() : nullptr;
}

void DisplayFilterEffect::destroy()
{
    ZoSpriteEffect::destroy();
    // Both are reset because a subclass may have changed either one, such as a flash that ended
    // while lit.
    if (plat::DisplayObject* obj = displayObject()) {
        obj->setBlendMode(plat::DisplayBlendMode::Auto);
        obj->setFilter(baseFilter);
    }
}

} // namespace tav

// What the hit flash and the ground tint share: a sprite effect on the display object of a display
// sprite (any other sprite is refused) that sets its filter or blend mode and gives the robo's own
// filter back when it ends.
#pragma once

#include "zokr/effect/sprite/ZoSpriteEffect.h"

#include "platform/bitmap/BitmapFilter.h"
#include "platform/displaylist/DisplayObject.h"

#include <memory>
#include <optional>

namespace tav {

class ZoDisplaySprite;

class DisplayFilterEffect : public zokr::ZoSpriteEffect {
public:
    using ZoSpriteEffect::ZoSpriteEffect;

    // Throws for a sprite that is not a display sprite.
    void setSprite(const std::shared_ptr<zokr::ZoSprite>& owner) override;
    void destroy() override;

    std::optional<plat::BitmapFilter> baseFilter;

protected:
    // None before the armature has arrived.
    plat::DisplayObject* displayObject() const;

private:
    std::weak_ptr<ZoDisplaySprite> target_;
};

} // namespace tav

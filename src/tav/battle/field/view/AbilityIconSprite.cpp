/*
 * Loads an ability icon's picture asynchronously by effect id.
 */
#include "tav/battle/field/view/AbilityIconSprite.h"

#include "tav/common/RsrcManager.h"

namespace tav {

AbilityIconSprite::AbilityIconSprite(int32_t id)
    : efxId(id)
{
}

void AbilityIconSprite::load()
{
    // The icon must already be held by a shared_ptr. The weak reference keeps a pending request
    // from holding it alive.
    std::weak_ptr<AbilityIconSprite> weak = std::static_pointer_cast<AbilityIconSprite>(shared_from_this());
    RsrcManager::loadAbility(efxId, [weak](const RsrcManager::Picture& picture) {
        auto icon = weak.lock();
        if (!icon || icon->disposed || !picture)
            return;
        icon->ZoSprite::load(*picture);
    });
}

} // namespace tav

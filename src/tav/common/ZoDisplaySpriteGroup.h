// A scene-tree group whose display sprites have their display objects in one container of the
// display list while they are members, restacked there by the members' sort order on request.
#pragma once

#include "platform/displaylist/DisplayContainer.h"
#include "zokr/ZoGroup.h"

#include <memory>

namespace tav {

class ZoDisplaySpriteGroup : public zokr::ZoGroup {
public:
    // Without a container the display list's stage is used.
    explicit ZoDisplaySpriteGroup(std::shared_ptr<plat::DisplayContainer> container = nullptr);

    ZoGroup& add(const std::shared_ptr<zokr::ZoEntity>& entity, bool linkParent = true, bool inheritScroll = true,
                 long pushIndex = -1) override;
    ZoGroup& remove(const std::shared_ptr<zokr::ZoEntity>& entity, bool unlinkParent = true) override;
    void executeSort();

    // Sorts group by sort index, then gives the display objects of its members that exist and sit
    // in container the child indices 0, 1, ... in that order (the stage when container is null).
    static void sortDisplaySprites(zokr::ZoGroup& group, const std::shared_ptr<plat::DisplayContainer>& container);

    std::shared_ptr<plat::DisplayContainer> container;
};

} // namespace tav

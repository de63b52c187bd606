/*
 * Keeps a scene-tree group and a display container in step. add() and remove() first change the
 * group through the base class, then attach or detach the display object; entities that are not
 * display sprites are plain members. Joining does not place an object by sort index, so
 * executeSort() has to be called for that.
 */
#include "tav/common/ZoDisplaySpriteGroup.h"

#include "platform/displaylist/DisplayList.h"
#include "tav/common/ZoDisplaySprite.h"

namespace tav {

namespace {

std::shared_ptr<plat::DisplayContainer> stage()
{
    plat::DisplayList* list = plat::DisplayList::current();
    return list ? list->stage() : nullptr;
}

} // namespace

// The stage is looked up once here and may be null; display() and sortDisplaySprites() then look
// for it again.
ZoDisplaySpriteGroup::ZoDisplaySpriteGroup(std::shared_ptr<plat::DisplayContainer> c)
    : container(c ? std::move(c) : stage())
{
}

zokr::ZoGroup& ZoDisplaySpriteGroup::add(const std::shared_ptr<zokr::ZoEntity>& entity, bool linkParent,
                                         bool inheritScroll, long pushIndex)
{
    ZoGroup::add(entity, linkParent, inheritScroll, pushIndex);
    if (auto sprite = std::dynamic_pointer_cast<ZoDisplaySprite>(entity))
        sprite->display(container);
    return *this;
}

zokr::ZoGroup& ZoDisplaySpriteGroup::remove(const std::shared_ptr<zokr::ZoEntity>& entity, bool unlinkParent)
{
    ZoGroup::remove(entity, unlinkParent);
    if (auto sprite = std::dynamic_pointer_cast<ZoDisplaySprite>(entity))
        sprite->undisplay();
    return *this;
}

void ZoDisplaySpriteGroup::executeSort()
{
    if (!disposed)
        sortDisplaySprites(*this, container);
}

void ZoDisplaySpriteGroup::sortDisplaySprites(zokr::ZoGroup& group,
                                              const std::shared_ptr<plat::DisplayContainer>& target)
{
    group.sort("sortIndex", zokr::ZoGroup::ASCENDING);
    const std::shared_ptr<plat::DisplayContainer> into = target ? target : stage();
    if (!into)
        return;
    // Counts restacked objects only, so skipped members leave no gap: sprite, plain entity, sprite
    // gives 0 and 1.
    int k = 0;
    for (const auto& member : group.members()) {
        const auto* sprite = dynamic_cast<const ZoDisplaySprite*>(member.get());
        if (!sprite || !sprite->exists || !sprite->displayObject || sprite->displayObject->parent() != into)
            continue;
        into->setChildIndex(sprite->displayObject, k++);
    }
}

} // namespace tav

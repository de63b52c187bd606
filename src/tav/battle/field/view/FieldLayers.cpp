/*
 * Builds the field's layers and keeps two stacking orders: that of the groups under `root`, and
 * that of the display objects in their containers. sortDepth() carries the sort indexes of the
 * robos' layer, and of groups that share its container, over to the display list. The additive
 * canvas is handed out by useBlendAddGraphics(), which marks it for the next clearUsedGraphics().
 */
#include "tav/battle/field/view/FieldLayers.h"

#include "tav/common/ZoDisplaySprite.h"

#include "platform/displaylist/DisplayList.h"
#include "platform/displaylist/DisplayShape.h"

#include <algorithm>

namespace tav {

FieldLayers::FieldLayers()
    : blendAdd(std::make_shared<plat::DisplayShape>())
{
    // The display list's containers: the ground's armatures, the robos, the effects and, over
    // them, the additive canvas.
    auto grounds = std::make_shared<plat::DisplayContainer>();
    auto robos = std::make_shared<plat::DisplayContainer>();
    auto effects = std::make_shared<plat::DisplayContainer>();
    // Without a current display list the containers stay off the stage, but the groups are still
    // built on them and can be used.
    if (plat::DisplayList* list = plat::DisplayList::current()) {
        list->stage()->addChild(grounds);
        list->stage()->addChild(robos);
        list->stage()->addChild(effects);
        list->stage()->addChild(blendAdd);
    }
    blendAdd->setBlendMode(plat::DisplayBlendMode::Add);
    ground = std::make_shared<ZoDisplaySpriteGroup>(grounds);
    sortable = std::make_shared<ZoDisplaySpriteGroup>(robos);
    effect = std::make_shared<ZoDisplaySpriteGroup>(effects);
    // The order of this list is the stacking order, bottom first. The three display groups must be
    // assigned before it, or null entries would be added.
    for (const std::shared_ptr<zokr::ZoEntity>& layer :
         std::initializer_list<std::shared_ptr<zokr::ZoEntity>>{ground, marker, sortable, effect, countTime,
                                                                abilityIcon, indicator})
        root->add(layer);
}

plat::DisplayShape& FieldLayers::useBlendAddGraphics()
{
    blendAddUsed = true;
    return *blendAdd;
}

// The group is held weakly, so its host still decides how long it lives. The sortable layer itself
// is refused because sortDepth() already starts with it and would place its members twice.
void FieldLayers::shareSortable(const std::shared_ptr<ZoDisplaySpriteGroup>& group)
{
    if (group && group != sortable)
        sharers_.push_back(group);
}

void FieldLayers::sortDepth()
{
    const std::shared_ptr<plat::DisplayContainer>& into = sortable->container;
    if (sortable->disposed || !into)
        return;
    std::vector<std::shared_ptr<ZoDisplaySpriteGroup>> groups{sortable};
    for (const auto& weak : sharers_)
        if (auto group = weak.lock(); group && !group->disposed)
            groups.push_back(std::move(group));
    struct Placed {
        int32_t depth;
        std::shared_ptr<plat::DisplayObject> object;
    };
    std::vector<Placed> placed;
    for (const auto& group : groups) {
        group->sort("sortIndex", zokr::ZoGroup::ASCENDING);
        for (const auto& member : group->members()) {
            const auto* sprite = dynamic_cast<const ZoDisplaySprite*>(member.get());
            // Only a live sprite whose object is a direct child of this container can be given an
            // index in it; a sprite still without its armature is passed over.
            if (!sprite || !sprite->exists || sprite->disposed || !sprite->displayObject
                || sprite->displayObject->parent() != into)
                continue;
            placed.push_back({sprite->sortIndex(), sprite->displayObject});
        }
    }
    // The sort has to be stable to keep ties in group order: with 5 and 3 in the sortable layer
    // and 3 in a sharer, the result is the layer's 3, the sharer's 3, then 5, at child indexes 0,
    // 1 and 2.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.depth < b.depth; });
    int k = 0;
    for (const Placed& p : placed)
        into->setChildIndex(p.object, k++);
}

void FieldLayers::clearUsedGraphics()
{
    if (!blendAddUsed)
        return;
    blendAddUsed = false;
    blendAdd->clear();
}

} // namespace tav

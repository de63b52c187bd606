/*
 * Flattens both sides into plain lists and tests each source against the whole target list. The
 * overlap test only reports, while the collide test hands each source to the base class for
 * separation. Building appends to the lists, so they are reset before a fresh round. A group
 * tested against itself meets each pair twice, once from either side.
 */
#include "zokr/collision/ZoCollider.h"

#include "zokr/tilemap/ZoTilemap.h"

namespace zokr {

void ZoCollider::build(const std::shared_ptr<ZoEntity>& source, const std::shared_ptr<ZoEntity>& target)
{
    addAll(source, sourceList);
    addAll(target, targetList);
}

bool ZoCollider::overlap()
{
    bool result = false;
    // Copies: a callback may reset or refill the lists.
    const EntityList sources = sourceList;
    const EntityList targets = targetList;
    for (const auto& source : sources) {
        if (!source->active || !source->exists)
            continue;
        // Counts one per source here, not one per target.
        ++comparisons;
        sweptFrame(*source, sourceFrame);
        for (const auto& target : targets) {
            // Checked at each pair, since an earlier callback may have switched the target off.
            if (!target->active || !target->exists || target == source)
                continue;
            sweptFrame(*target, targetFrame);
            if (!framesOverlap(sourceFrame, targetFrame))
                continue;
            // A tilemap counts only where a tile lies under the other side.
            if (auto* map = dynamic_cast<ZoTilemap*>(source.get())) {
                // A tile hit counts in the result but does not run this group's callback.
                if (map->overlap(*target))
                    result = true;
                continue;
            }
            if (auto* map = dynamic_cast<ZoTilemap*>(target.get())) {
                if (map->overlap(*source))
                    result = true;
                continue;
            }
            if (callback)
                callback(*source, *target);
            result = true;
        }
    }
    return result;
}

bool ZoCollider::collide()
{
    bool result = false;
    const EntityList sources = sourceList;
    const EntityList targets = targetList;
    for (const auto& source : sources) {
        if (!source->solid || !source->active || !source->exists)
            continue;
        // One for the source; collideWith adds one for each eligible target.
        ++comparisons;
        if (collideWith(*source, targets))
            result = true;
    }
    return result;
}

void ZoCollider::reset()
{
    ZoCollisionGroup::reset();
    sourceList.clear();
    targetList.clear();
}

} // namespace zokr

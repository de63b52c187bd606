/*
 * Supplies what the collision groups share: flattening groups and clouds into entity lists, a
 * cheap test on swept boxes, and separation one axis at a time. For each source the x pass runs
 * over all targets before the y pass starts, and the y pass builds on the corrected x. A
 * separation moves only the source, but changes the touching flags and velocity of both sides. The
 * frame members are scratch space, overwritten by each test.
 */
#include "zokr/collision/ZoCollisionGroup.h"

#include "zokr/ZoCloud.h"
#include "zokr/ZoGroup.h"
#include "zokr/ZoSprite.h"
#include "zokr/tilemap/ZoTilemap.h"

#include <algorithm>
#include <cmath>

namespace zokr {

// Recurses through nested groups and ignores null. Duplicates are kept, so an entity reachable by
// two paths is listed twice.
void ZoCollisionGroup::addAll(const std::shared_ptr<ZoEntity>& object, EntityList& list)
{
    if (!object)
        return;
    if (ZoGroup* group = object->asGroup()) {
        // A copy: a disposed group has released its members.
        const EntityList members = group->members();
        for (const auto& member : members)
            if (member && member->active && member->exists)
                addAll(member, list);
        return;
    }
    if (const auto* cloud = dynamic_cast<const ZoCloud*>(object.get())) {
        const std::vector<std::shared_ptr<ZoSprite>> members = cloud->members();
        for (const auto& sprite : members)
            if (sprite && sprite->active && sprite->exists)
                list.push_back(sprite);
        return;
    }
    list.push_back(object);
}

// A move from x 10 to 30 with width 5 gives x 10 and width 25; the same move back gives x 10 and
// width 5.
void ZoCollisionGroup::sweptFrame(const ZoEntity& entity, ZoRect& frame)
{
    frame.x = std::min(entity.x, entity.previous.x);
    frame.y = std::min(entity.y, entity.previous.y);
    frame.width = entity.x + entity.width - frame.x;
    frame.height = entity.y + entity.height - frame.y;
}

// Boxes that only share an edge do not overlap: one ending at 10 misses one starting at 10.
bool ZoCollisionGroup::framesOverlap(const ZoRect& a, const ZoRect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool ZoCollisionGroup::solveXCollision(ZoEntity& source, ZoEntity& target) { return solve(source, target, true); }

bool ZoCollisionGroup::solveYCollision(ZoEntity& source, ZoEntity& target) { return solve(source, target, false); }

bool ZoCollisionGroup::solve(ZoEntity& source, ZoEntity& target, bool horizontal)
{
    // A tilemap separates the other side from each solid tile under it.
    auto againstTiles = [this, horizontal](ZoTilemap& map, ZoEntity& entity) {
        // The entity is passed as the source whichever side the map was on, so it is the entity
        // that gets pushed and not the tile.
        return map.overlap(
            entity, [this, horizontal](ZoEntity& e, ZoTile& tile) { return solve(e, tile, horizontal); }, true);
    };
    if (auto* map = dynamic_cast<ZoTilemap*>(&source))
        return againstTiles(*map, target);
    if (auto* map = dynamic_cast<ZoTilemap*>(&target))
        return againstTiles(*map, source);
    const double dS = horizontal ? source.x - source.previous.x : source.y - source.previous.y;
    const double dT = horizontal ? target.x - target.previous.x : target.y - target.previous.y;
    // The moving axis spans the move; the other one stands where the earlier pass left it.
    auto axisFrame = [horizontal](const ZoEntity& e, double d, ZoRect& frame) {
        if (horizontal) {
            frame.x = std::min(e.x, e.previous.x);
            frame.width = e.width + std::abs(d);
            frame.y = e.previous.y;
            frame.height = e.height;
        } else {
            frame.x = e.x;
            frame.width = e.width;
            frame.y = std::min(e.y, e.previous.y);
            frame.height = e.height + std::abs(d);
        }
    };
    // The x pass uses the previous y so that a floor does not block walking. A box 10 high falls
    // from y 90 to 92 over a floor at 100: the x pass sees 90 to 100 and no contact, then the y
    // pass finds 2 of overlap and puts it back at 90.
    axisFrame(source, dS, sourceAxisFrame);
    axisFrame(target, dT, targetAxisFrame);
    const ZoRect& s = sourceAxisFrame;
    const ZoRect& t = targetAxisFrame;
    constexpr double eps = ZoRect::EPSILON;
    // The tolerance keeps boxes that merely touch, or overlap by a rounding error, from counting
    // as a hit.
    if (!(s.x + eps < t.x + t.width && s.x + s.width - eps > t.x && s.y + eps < t.y + t.height &&
          s.y + s.height - eps > t.y))
        return false;
    const uint32_t ahead = horizontal ? ZoEntity::RIGHT : ZoEntity::DOWN;
    const uint32_t behind = horizontal ? ZoEntity::LEFT : ZoEntity::UP;
    const double sPos = horizontal ? source.x : source.y;
    const double sSize = horizontal ? source.width : source.height;
    const double tPos = horizontal ? target.x : target.y;
    const double tSize = horizontal ? target.width : target.height;
    double overlap = 0;
    // The relative move decides the side that was hit. Equal moves leave the overlap at 0, so
    // nothing is separated.
    if (dS > dT) {
        overlap = sPos + sSize - tPos;
        source.touching |= ahead;
        target.touching |= behind;
    } else if (dS < dT) {
        // Negative here, so the subtraction below pushes the source forward: source at 18, target
        // at 0 with size 20 gives -2, and the source lands at 20.
        overlap = sPos - tSize - tPos;
        target.touching |= ahead;
        source.touching |= behind;
    }
    if (overlap == 0)
        return false;
    if (horizontal) {
        source.x -= overlap;
        source.velocity.x = 0;
        target.velocity.x = 0;
    } else {
        source.y -= overlap;
        source.velocity.y = 0;
        target.velocity.y = 0;
    }
    return true;
}

bool ZoCollisionGroup::collideWith(ZoEntity& source, const EntityList& targets)
{
    if (!source.solid || !source.active || !source.exists)
        return false;
    sweptFrame(source, sourceFrame);
    // Both passes use this box from before any push, and the copy survives a callback that runs
    // another test on this group.
    const ZoRect before = sourceFrame;
    bool result = false;
    for (int pass = 0; pass < 2; ++pass) {
        const bool horizontal = pass == 0;
        // By index: a callback may change what the list holds.
        for (size_t i = 0; i < targets.size(); ++i) {
            // An owning copy, so the target outlives its removal from the list by a callback.
            const std::shared_ptr<ZoEntity> target = targets[i];
            if (!target->solid || !target->active || !target->exists || target.get() == &source)
                continue;
            // Only the first pass counts, so a pair is not counted twice.
            if (horizontal)
                ++comparisons;
            sweptFrame(*target, targetFrame);
            if (!framesOverlap(before, targetFrame))
                continue;
            if (!source.phased && !target->phased &&
                (horizontal ? solveXCollision(source, *target) : solveYCollision(source, *target)))
                result = true;
            // Runs for pairs whose swept boxes meet, separated or not, and in both passes, so one
            // pair can be reported twice.
            if (callback)
                callback(source, *target);
        }
    }
    return result;
}

} // namespace zokr

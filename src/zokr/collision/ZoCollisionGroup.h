// The base of the collision groups: flattening of what takes part, the swept frames of the broad
// test, and the per-axis separation that pushes a moving solid out of what it ran into.
#pragma once

#include "zokr/ZoEntity.h"
#include "zokr/ZoRect.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace zokr {

class ZoCollisionGroup {
public:
    using Callback = std::function<void(ZoEntity& source, ZoEntity& target)>;
    using EntityList = std::vector<std::shared_ptr<ZoEntity>>;

    virtual ~ZoCollisionGroup() = default;

    ZoRect sourceFrame;
    ZoRect targetFrame;
    ZoRect sourceAxisFrame;
    ZoRect targetAxisFrame;
    Callback callback;
    // Pair tests run since the last reset.
    uint32_t comparisons = 0;

    // Sources and targets may each be an entity, a group or a cloud.
    virtual void build(const std::shared_ptr<ZoEntity>& source, const std::shared_ptr<ZoEntity>& target) {}
    virtual bool collide() { return false; }
    virtual bool overlap() { return false; }
    virtual void reset() { comparisons = 0; }
    void setCallback(Callback fn) { callback = std::move(fn); }

    // A group gives each active, existing member (recursively), a cloud each active, existing
    // sprite, anything else itself; the object passed in is not tested.
    static void addAll(const std::shared_ptr<ZoEntity>& object, EntityList& list);
    // Moves the source out of the target along x (then y), marks the touched sides and stops both
    // on that axis; true when it moved. A tilemap on either side separates against its solid tiles.
    bool solveXCollision(ZoEntity& source, ZoEntity& target);
    bool solveYCollision(ZoEntity& source, ZoEntity& target);

    // The box covering the last move: the whole move right or down, only the current box left or up.
    static void sweptFrame(const ZoEntity& entity, ZoRect& frame);
    // Strict on every edge, without tolerance.
    static bool framesOverlap(const ZoRect& a, const ZoRect& b);

protected:
    // The x pass, then the y pass, of one source over a list of targets; phased pairs are only
    // reported. False at once for a source that is not solid, active and existing.
    bool collideWith(ZoEntity& source, const EntityList& targets);

private:
    bool solve(ZoEntity& source, ZoEntity& target, bool horizontal);
};

} // namespace zokr

/*
 * Keeps an ordered member list and passes updating, drawing, visibility, scroll and disposal down
 * the scene tree through it. Update and draw walk the list from front to back, so list order is
 * also drawing order, and both apply the same culling test against the nearest swipe list above
 * the group. Loops that call into members go by index and usually hold the member, because such a
 * call may change the list. Disposed members are unlinked only after the update loop. Once dispose
 * has released the members, update stops after the base step, draw does nothing and add throws.
 */
#include "zokr/ZoGroup.h"

#include "zokr/Zo.h"
#include "zokr/render/ZoBatch.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace zokr {

// A scroll of (-1, -1) means "not set": inheritScroll ignores it, so adding a member group to such
// a group leaves the member's own scroll alone.
ZoGroup::ZoGroup(double px, double py)
    : ZoEntity(px, py)
    , scroll_(std::make_shared<ZoPoint>(-1, -1))
{
}

ZoGroup& ZoGroup::add(const std::shared_ptr<ZoEntity>& entity, bool linkParent, bool inheritScroll, long pushIndex)
{
    if (!entity)
        throw std::invalid_argument("Cannot add a null object to a group.");
    if (membersReleased_)
        throw std::logic_error("Cannot add to a disposed group.");
    // With 3 members, -1 and 4 append, while 3 inserts at the end, which gives the same result.
    if (pushIndex < 0 || size_t(pushIndex) > members_.size())
        members_.push_back(entity);
    else
        members_.insert(members_.begin() + pushIndex, entity);
    // Needs the group to be owned by a shared_ptr already, so a constructor cannot add linked
    // members to its own group.
    if (linkParent)
        entity->setParent(shared_from_this());
    if (inheritScroll)
        entity->inheritScroll(*scroll_);
    return *this;
}

ZoGroup& ZoGroup::remove(const std::shared_ptr<ZoEntity>& entity, bool unlinkParent)
{
    auto it = std::find(members_.begin(), members_.end(), entity);
    if (it == members_.end())
        return *this;
    // Copied before the erase: the argument may refer to the very list slot being erased, and the
    // member must outlive removeParent.
    const std::shared_ptr<ZoEntity> member = *it;
    members_.erase(it);
    if (unlinkParent)
        member->removeParent();
    return *this;
}

ZoGroup& ZoGroup::removeIndex(long index, bool unlinkParent)
{
    if (index < 0 || size_t(index) >= members_.size())
        return *this;
    const std::shared_ptr<ZoEntity> member = members_[size_t(index)];
    members_.erase(members_.begin() + index);
    if (unlinkParent)
        member->removeParent();
    return *this;
}

void ZoGroup::removeAll(bool unlinkParent)
{
    if (unlinkParent)
        for (const auto& member : members_)
            member->removeParent();
    members_.clear();
}

void ZoGroup::moveIndexToEnd(const std::shared_ptr<ZoEntity>& entity)
{
    auto it = std::find(members_.begin(), members_.end(), entity);
    // Shifts the later members down by one and keeps their order: moving B in A, B, C, D gives A,
    // C, D, B.
    if (it != members_.end())
        std::rotate(it, it + 1, members_.end());
}

bool ZoGroup::culled(const ZoGroup* swipeList, const ZoEntity& member) const
{
    // A member on a path is never culled, so it keeps moving while outside the list and can travel
    // into view.
    return swipeList && !swipeList->containsRect(member) && !member.existsPathMotion();
}

void ZoGroup::update()
{
    ZoEntity::update();
    if (membersReleased_)
        return;
    if (scissor_)
        Zo::setMouseZone(this);
    // Held as a shared_ptr so that the list outlives the loop even if a member's update lets go of
    // it.
    const std::shared_ptr<const ZoGroup> swipeList = getParentSwipeableGroup();
    leaving_.clear();
    for (size_t i = 0; i < members_.size(); ++i) {
        // Held for the call: an update may take the member out of this list.
        const std::shared_ptr<ZoEntity> member = members_[i];
        if (member->disposed) {
            // Only noted here, since erasing now would shift the indexes of the running loop.
            leaving_.push_back(member);
            continue;
        }
        if (!member->exists || !member->active)
            continue;
        // A culled member still refreshes its parent offset; without that its global position
        // would stay stale and scrolling could not bring it back into the list's rectangle.
        if (culled(swipeList.get(), *member))
            member->updateParent();
        else
            member->update();
    }
    if (scissor_)
        Zo::setMouseZone(nullptr);
    for (size_t i = 0; i < leaving_.size(); ++i)
        remove(leaving_[i]);
    leaving_.clear();
}

void ZoGroup::draw()
{
    if (membersReleased_)
        return;
    plat::GpuContext* gpu = Zo::context();
    if (scissor_ && gpu) {
        // What was batched outside the rectangle is drawn without it, and the reverse below.
        ZoBatch::flush();
        const double z = Zo::zoom();
        const int left = int(std::floor(globalX() * z)), top = int(std::floor(globalY() * z));
        // Edges round outwards so that no partly covered pixel is cut: at zoom 1.5, a global x of
        // 10.3 and a width of 20 give left 15, right 46 and a scissor width of 31.
        const int right = int(std::ceil((globalX() + width) * z)), bottom = int(std::ceil((globalY() + height) * z));
        gpu->setScissor(plat::ScissorRect{left, top, right - left, bottom - top});
    }
    const std::shared_ptr<const ZoGroup> swipeList = getParentSwipeableGroup();
    for (size_t i = 0; i < members_.size(); ++i) {
        const std::shared_ptr<ZoEntity> member = members_[i];
        if (member->exists && member->visible && !member->drawInCloud && !culled(swipeList.get(), *member))
            member->draw();
    }
    if (scissor_ && gpu) {
        ZoBatch::flush();
        gpu->setScissor(std::nullopt);
    }
}

bool ZoGroup::containsRect(const ZoEntity& entity) const
{
    const double gx = globalX(), gy = globalY();
    const double ex = entity.globalX(), ey = entity.globalY();
    return !(ex + entity.width < gx || ex > gx + width || ey + entity.height < gy || ey > gy + height);
}

std::shared_ptr<const ZoGroup> ZoGroup::getParentSwipeableGroup() const
{
    for (std::shared_ptr<ZoEntity> node = parent(); node; node = node->parent()) {
        // The returned pointer addresses the list but shares ownership of the node, so holding it
        // keeps the node alive.
        if (const ZoGroup* list = node->asSwipeList())
            return std::shared_ptr<const ZoGroup>(node, list);
    }
    return nullptr;
}

ZoGroup& ZoGroup::clear(bool dispose)
{
    // Members are not unlinked in either case; without dispose they leave the list with their
    // parent link intact.
    if (dispose)
        for (size_t i = 0; i < members_.size(); ++i)
            std::shared_ptr<ZoEntity>(members_[i])->dispose();
    members_.clear();
    return *this;
}

std::vector<std::shared_ptr<ZoEntity>> ZoGroup::clearEx(bool dispose)
{
    std::vector<std::shared_ptr<ZoEntity>> kept;
    // Without dispose nothing is handed back, not even members marked keedEntity.
    if (dispose) {
        for (size_t i = 0; i < members_.size(); ++i) {
            const std::shared_ptr<ZoEntity> member = members_[i];
            if (member->keedEntity)
                kept.push_back(member);
            else
                member->dispose();
        }
    }
    members_.clear();
    return kept;
}

void ZoGroup::dispose()
{
    if (disposed)
        return;
    // Comes first so that callbacks guarded by this group are already dead while its members are
    // being disposed.
    endLife();
    clear(true);
    membersReleased_ = true;
    members_.shrink_to_fit();
    ZoEntity::dispose();
}

void ZoGroup::disoseEx()
{
    if (disposed)
        return;
    // The spared members go back into the list, and membersReleased_ stays false, so the group can
    // still update and draw them.
    members_ = clearEx(true);
    ZoEntity::dispose();
}

void ZoGroup::sort(const std::string& key, int order)
{
    if (key == "y")
        sortBy([](const ZoEntity& e) { return e.y; }, order);
    else if (key == "x")
        sortBy([](const ZoEntity& e) { return e.x; }, order);
    else if (key == "sortIndex")
        sortBy([](const ZoEntity& e) { return double(e.sortIndex()); }, order);
    else
        throw std::invalid_argument("ZoGroup.sort: no sort key " + key);
    sortKey_ = key;
    sortOrder_ = order;
}

void ZoGroup::sortBy(const std::function<double(const ZoEntity&)>& key, int order)
{
    // A comparison of -1, 0 or 1 as the members' order wants it, turned into "comes before".
    auto compare = [&](const std::shared_ptr<ZoEntity>& a, const std::shared_ptr<ZoEntity>& b) {
        const bool presentA = a && !a->disposed, presentB = b && !b->disposed;
        if (!presentA && !presentB)
            return 0;
        // Ascending is -1, so a present member compares as "before" a disposed one; descending
        // reverses this and puts disposed members first.
        if (presentA != presentB)
            return presentA ? order : -order;
        const double ka = key(*a), kb = key(*b);
        if (ka == kb)
            return 0;
        // For keys 3 and 7, ascending gives -1 and descending gives 1, so 7 then comes first.
        return (ka < kb) == (order == ASCENDING) ? -1 : 1;
    };
    // Stable, so members with equal keys keep their relative drawing order.
    std::stable_sort(members_.begin(), members_.end(), [&](const auto& a, const auto& b) { return compare(a, b) < 0; });
}

void ZoGroup::setVisible(bool b)
{
    visible = b;
    // Overwrites each member's own flag: a member hidden on its own before becomes visible again
    // with the group.
    for (size_t i = 0; i < members_.size(); ++i)
        members_[i]->setVisible(b);
}

bool ZoGroup::overlaps(const ZoRect& other) const
{
    // The group's own rectangle plays no part, so an empty group overlaps nothing.
    if (!exists)
        return false;
    bool any = false;
    for (const auto& member : members_)
        if (member->exists && member->overlaps(other))
            any = true;
    return any;
}

void ZoGroup::setScroll(const std::shared_ptr<ZoPoint>& point)
{
    scroll_ = point ? point : std::make_shared<ZoPoint>(-1, -1);
    // Member groups answer by calling setScroll with the same point, which is how it reaches the
    // whole subtree.
    for (size_t i = 0; i < members_.size(); ++i)
        members_[i]->receiveScroll(scroll_);
}

ZoGroup& ZoGroup::noScroll()
{
    setScroll(std::make_shared<ZoPoint>(0, 0));
    return *this;
}

void ZoGroup::inheritScroll(const ZoPoint& groupScroll)
{
    // One coordinate other than -1 is enough to count as set. The values are copied into a new
    // point, so later in-place changes to the parent's point do not show here.
    if (groupScroll.x != -1 || groupScroll.y != -1)
        setScroll(std::make_shared<ZoPoint>(groupScroll.x, groupScroll.y));
}

std::shared_ptr<ZoEntity> ZoGroup::recycle()
{
    for (size_t tries = 0; tries < members_.size(); ++tries) {
        // The cursor survives between calls, so the search resumes after the last member tried:
        // with 3 members and the cursor at 2, it tries 2, 0, 1. Only the three flags are reset;
        // position and motion stay as they were.
        if (recycleCursor_ >= members_.size())
            recycleCursor_ = 0;
        const std::shared_ptr<ZoEntity> member = members_[recycleCursor_++];
        if (member && !member->exists) {
            member->exists = true;
            member->active = true;
            member->visible = true;
            return member;
        }
    }
    return nullptr;
}

void ZoGroup::cleanup()
{
    spare_.clear();
    for (const auto& member : members_)
        if (member && member->exists)
            spare_.push_back(member);
    // Swapping keeps the storage of both vectors for the next call; the dropped members are
    // released by the clear that follows.
    members_.swap(spare_);
    spare_.clear();
}

void ZoGroup::callAll(const std::function<void(ZoEntity&)>& operation, bool recurse)
{
    for (size_t i = 0; i < members_.size(); ++i) {
        const std::shared_ptr<ZoEntity> member = members_[i];
        if (!member)
            continue;
        // With recurse the operation skips the group itself and runs on its members; without it,
        // the group is treated like any other member.
        if (ZoGroup* group = member->asGroup(); recurse && group)
            group->callAll(operation, recurse);
        else
            operation(*member);
    }
}

} // namespace zokr

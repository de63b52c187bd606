// A node with an ordered list of members that it updates and draws in order, with clipping, a scroll
// factor shared down its subtree, culling of list items and disposal of its members.
#pragma once

#include "zokr/ZoEntity.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zokr {

class ZoGroup : public ZoEntity {
public:
    static constexpr int ASCENDING = -1;
    static constexpr int DESCENDING = 1;

    explicit ZoGroup(double px = 0, double py = 0);

    // Appends (pushIndex -1 or past the end) or inserts; fails on a missing entity with
    // "Cannot add a null object to a group."
    virtual ZoGroup& add(const std::shared_ptr<ZoEntity>& entity, bool linkParent = true, bool inheritScroll = true,
        long pushIndex = -1);
    virtual ZoGroup& remove(const std::shared_ptr<ZoEntity>& entity, bool unlinkParent = true);
    virtual ZoGroup& removeIndex(long index, bool unlinkParent = true);
    void removeAll(bool unlinkParent = true);
    void moveIndexToEnd(const std::shared_ptr<ZoEntity>& entity);
    size_t length() const { return members_.size(); }
    const std::vector<std::shared_ptr<ZoEntity>>& members() const { return members_; }

    void update() override;
    void draw() override;
    virtual ZoGroup& clear(bool dispose = false);
    // Members marked keedEntity are spared from disposal and handed back; empty when none were.
    std::vector<std::shared_ptr<ZoEntity>> clearEx(bool dispose = false);
    void dispose() override;
    void disoseEx();
    // Orders the members by "y", "x" or "sortIndex"; disposed members go last when ascending.
    virtual void sort(const std::string& key = "y", int order = ASCENDING);
    void sortBy(const std::function<double(const ZoEntity&)>& key, int order = ASCENDING);
    void setVisible(bool b) override;
    bool overlaps(const ZoRect& other) const override;

    void setScissorEnabled(bool enabled) { scissor_ = enabled; }
    bool scissorEnabled() const { return scissor_; }
    // False when the entity lies wholly outside this group's global rectangle (touching is inside).
    bool containsRect(const ZoEntity& entity) const;
    // The nearest swipe list among the ancestors, starting at the parent; none when there is none.
    std::shared_ptr<const ZoGroup> getParentSwipeableGroup() const;

    const ZoPoint& scroll() const { return *scroll_; }
    // The group keeps this very point and hands it down its subtree.
    void setScroll(const std::shared_ptr<ZoPoint>& point);
    ZoGroup& noScroll();

    // The next member that does not exist, revived; none when every member exists.
    std::shared_ptr<ZoEntity> recycle();
    // Drops members that do not exist (neither unlinked nor disposed).
    void cleanup();
    // Runs the operation on every member; with recurse a member group passes it on instead.
    void callAll(const std::function<void(ZoEntity&)>& operation, bool recurse = true);

    ZoGroup* asGroup() override { return this; }
    void inheritScroll(const ZoPoint& groupScroll) override;
    void receiveScroll(const std::shared_ptr<ZoPoint>& point) override { setScroll(point); }

private:
    bool culled(const ZoGroup* swipeList, const ZoEntity& member) const;

    std::vector<std::shared_ptr<ZoEntity>> members_;
    std::vector<std::shared_ptr<ZoEntity>> spare_;
    std::vector<std::shared_ptr<ZoEntity>> leaving_;
    std::shared_ptr<ZoPoint> scroll_;
    bool scissor_ = false;
    bool membersReleased_ = false;
    size_t recycleCursor_ = 0;
    std::string sortKey_ = "y";
    int sortOrder_ = ASCENDING;
};

} // namespace zokr

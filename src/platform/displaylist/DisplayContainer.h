// A display object that holds others in order: later children are drawn on top.
#pragma once

#include "platform/displaylist/DisplayObject.h"

#include <memory>
#include <vector>

namespace plat {

class DisplayContainer : public DisplayObject {
public:
    DisplayContainer() = default;

    Kind kind() const override { return Kind::Container; }

    // Adds on top of the children, taking the child from its old parent first. Adding a disposed
    // object, the container itself or one of its ancestors fails with std::invalid_argument.
    void addChild(const std::shared_ptr<DisplayObject>& child);
    // Adds at index (0 is the bottom); fails with std::out_of_range outside 0..numChildren.
    void addChildAt(const std::shared_ptr<DisplayObject>& child, int index);
    // Nothing when child is not a child of this container.
    void removeChild(const std::shared_ptr<DisplayObject>& child);
    // Moves a child to index; fails with std::out_of_range when it is not a child or the index is
    // outside 0..numChildren-1.
    void setChildIndex(const std::shared_ptr<DisplayObject>& child, int index);
    // The child's index, or -1.
    int getChildIndex(const DisplayObject& child) const;
    int numChildren() const { return int(children_.size()); }
    std::shared_ptr<DisplayObject> childAt(int index) const;
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }
    // Whether obj is this container or lies anywhere under it.
    bool contains(const DisplayObject& obj) const;

    DisplayRect localBounds() const override;
    // Disposes every child with the container.
    void dispose() override;

private:
    void adopt(const std::shared_ptr<DisplayObject>& child);

    std::vector<std::shared_ptr<DisplayObject>> children_;
};

} // namespace plat

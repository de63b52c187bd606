/*
 * Keeps the ordered child list and the children's parent links in step. Both ways of adding go
 * through adopt, which checks the child, takes it from its old parent and sets the new link before
 * the list changes. Index 0 is the bottom of the drawing order.
 */
#include "platform/displaylist/DisplayContainer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace plat {

// The checks come before the child leaves its old parent, so a refused child stays where it was.
// The container must itself be held by a shared_ptr, because shared_from_this provides the parent
// link.
void DisplayContainer::adopt(const std::shared_ptr<DisplayObject>& child)
{
    if (!child)
        throw std::invalid_argument("cannot add a null display object");
    if (child->disposed())
        throw std::invalid_argument("cannot add a disposed display object");
    if (disposed())
        throw std::invalid_argument("cannot add to a disposed display container");
    // A cycle would make the recursive walks over children endless and keep the objects alive
    // through each other.
    if (child->kind() == Kind::Container && static_cast<const DisplayContainer&>(*child).contains(*this))
        throw std::invalid_argument("cannot add a display container to itself or to one of its children");
    child->removeFromParent();
    child->parent_ = std::static_pointer_cast<DisplayContainer>(shared_from_this());
}

void DisplayContainer::addChild(const std::shared_ptr<DisplayObject>& child)
{
    adopt(child);
    children_.push_back(child);
}

void DisplayContainer::addChildAt(const std::shared_ptr<DisplayObject>& child, int index)
{
    // The index counts the children as they are once the child has left its old place.
    adopt(child);
    // With three children, moving one of them within the same container leaves two at this point,
    // so 0..2 is valid. A refused index leaves the child without a parent.
    if (index < 0 || index > numChildren()) {
        child->parent_.reset();
        throw std::out_of_range("child index " + std::to_string(index) + " is outside 0.." +
                                std::to_string(numChildren()));
    }
    children_.insert(children_.begin() + index, child);
}

void DisplayContainer::removeChild(const std::shared_ptr<DisplayObject>& child)
{
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end())
        return;
    (*it)->parent_.reset();
    children_.erase(it);
}

void DisplayContainer::setChildIndex(const std::shared_ptr<DisplayObject>& child, int index)
{
    const int from = child ? getChildIndex(*child) : -1;
    if (from < 0)
        throw std::out_of_range("not a child of this display container");
    if (index < 0 || index >= numChildren())
        throw std::out_of_range("child index " + std::to_string(index) + " is outside 0.." +
                                std::to_string(numChildren() - 1));
    // Rotating only the span between both places keeps the others in order: moving index 1 to 3
    // turns A B C D into A C D B.
    if (from < index)
        std::rotate(children_.begin() + from, children_.begin() + from + 1, children_.begin() + index + 1);
    else if (from > index)
        std::rotate(children_.begin() + index, children_.begin() + from, children_.begin() + from + 1);
}

int DisplayContainer::getChildIndex(const DisplayObject& child) const
{
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == &child)
            return int(i);
    return -1;
}

std::shared_ptr<DisplayObject> DisplayContainer::childAt(int index) const
{
    if (index < 0 || index >= numChildren())
        throw std::out_of_range("child index " + std::to_string(index) + " is outside 0.." +
                                std::to_string(numChildren() - 1));
    return children_[size_t(index)];
}

bool DisplayContainer::contains(const DisplayObject& obj) const
{
    if (&obj == this)
        return true;
    for (const auto& child : children_) {
        if (child.get() == &obj)
            return true;
        if (child->kind() == Kind::Container && static_cast<const DisplayContainer&>(*child).contains(obj))
            return true;
    }
    return false;
}

DisplayRect DisplayContainer::localBounds() const
{
    // Hidden children count as well; a child with empty bounds adds nothing.
    DisplayRect bounds;
    for (const auto& child : children_)
        bounds.include(child->boundsInParent());
    return bounds;
}

void DisplayContainer::dispose()
{
    if (disposed())
        return;
    // Disposing a child removes it from this list, so work on a copy.
    std::vector<std::shared_ptr<DisplayObject>> children;
    children.swap(children_);
    // The parent link is cleared first, so that the child's own dispose does not come back to this
    // container to be removed.
    for (auto& child : children) {
        child->parent_.reset();
        child->dispose();
    }
    DisplayObject::dispose();
}

} // namespace plat

/*
 * Holds the parts of a display object that need the full container type, and detaches an object
 * from its parent before marking it disposed; a second dispose does nothing.
 */
#include "platform/displaylist/DisplayObject.h"

#include "platform/displaylist/DisplayContainer.h"

namespace plat {

DisplayMatrix DisplayObject::localMatrix() const
{
    if (matrix_)
        return *matrix_;
    return DisplayMatrix::compose(x_, y_, rotation_, scaleX_, scaleY_, pivotX_, pivotY_);
}

void DisplayObject::removeFromParent()
{
    if (auto parent = parent_.lock())
        parent->removeChild(shared_from_this());
    parent_.reset();
}

void DisplayObject::dispose()
{
    if (disposed_)
        return;
    removeFromParent();
    filter_.reset();
    disposed_ = true;
}

} // namespace plat

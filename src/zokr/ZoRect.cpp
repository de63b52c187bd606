/*
 * Tests a rectangle against points, other rectangles and the pointer. The three button checks go
 * through the virtual hover(), so a subclass that overrides it, as ZoModel does for scrolling,
 * changes them too.
 */
#include "zokr/ZoRect.h"

#include "zokr/Zo.h"
#include "zokr/input/ZoInputDevices.h"

namespace zokr {

bool ZoRect::contains(double px, double py, double margin) const
{
    return px >= left() - margin && py >= top() - margin && px <= right() + margin && py <= bottom() + margin;
}

bool ZoRect::overlaps(const ZoRect& other) const
{
    // Boxes spanning 0 to 10 and 10 to 20 do not overlap, even if rounding pushes the shared edge
    // over by less than EPSILON.
    return left() + EPSILON < other.right() && top() + EPSILON < other.bottom() && right() - EPSILON > other.left()
        && bottom() - EPSILON > other.top();
}

bool ZoRect::hover(double margin) const
{
    const ZoPointerDevice* pointer = Zo::mouse();
    // Without a pointer the test is made at 0,0.
    const double px = pointer ? pointer->worldX() : 0;
    const double py = pointer ? pointer->worldY() : 0;
    return contains(px, py, margin < 0 ? Zo::getHoverMargin() : margin);
}

bool ZoRect::clicked() const
{
    return Zo::mouse() && Zo::mouse()->pressed() && hover();
}

bool ZoRect::held() const
{
    return Zo::mouse() && Zo::mouse()->down() && hover();
}

bool ZoRect::released() const
{
    return Zo::mouse() && Zo::mouse()->released() && hover();
}

std::string ZoRect::rectText() const
{
    return "(" + ZoNumber::toText(x) + "," + ZoNumber::toText(y) + "," + ZoNumber::toText(width) + ","
        + ZoNumber::toText(height) + ")";
}

std::string ZoRect::toString() const
{
    return rectText();
}

} // namespace zokr

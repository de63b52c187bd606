// A screen that shows the number of presents waiting in the present box, so that a dialog of
// another folder that changed it can redraw that badge without knowing the screen.
#pragma once

#include <cstdint>

namespace tav {

class PresentCountHolder {
public:
    virtual ~PresentCountHolder() = default;
    virtual void callPresentNum(int32_t n = 0) = 0;
};

} // namespace tav

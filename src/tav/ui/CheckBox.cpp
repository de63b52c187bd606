/*
 * Gives the shared check box its sizes and pictures and passes each new state to an optional
 * callback.
 */
#include "tav/ui/CheckBox.h"

namespace tav {

CheckBox::CheckBox(bool checked, Callback callback)
    : CheckBoxBase(checked, Look{80, 80, 56, 56, 12, 24, "checkbox", "check"})
    , callback_(std::move(callback))
{
}

void CheckBox::notify()
{
    if (callback_)
        callback_(_check);
}

} // namespace tav

/*
 * Gives the check box base its small pictures and sizes, and passes the check state to a callback,
 * which may be empty.
 */
#include "tav/ui/SmallCheckBox.h"

namespace tav {

SmallCheckBox::SmallCheckBox(bool checked, Callback callback)
    : CheckBoxBase(checked, Look{48, 42, 48, 42, 0, 0, "checkbox_s", "check_s"})
    , callback_(std::move(callback))
{
}

void SmallCheckBox::notify()
{
    if (callback_)
        callback_(_check);
}

} // namespace tav

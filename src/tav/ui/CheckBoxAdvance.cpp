/*
 * Passes the new state on with the id; the id is public, so the callback gets whatever it holds at
 * the tap.
 */
#include "tav/ui/CheckBoxAdvance.h"

namespace tav {

CheckBoxAdvance::CheckBoxAdvance(bool checked, std::any boxId, Callback callback, bool keep)
    : CheckBoxBase(checked, Look{80, 80, 56, 56, 12, 24, "checkbox", "check"})
    , id(std::move(boxId))
    , _keepCheck(keep)
    , callback_(std::move(callback))
{
}

void CheckBoxAdvance::notify()
{
    if (callback_)
        callback_(_check, id);
}

} // namespace tav

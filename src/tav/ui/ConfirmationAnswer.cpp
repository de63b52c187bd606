#include "tav/ui/ConfirmationAnswer.h"

#include "zokr/Zo.h"
#include "zokr/ZoState.h"

namespace tav {

void ConfirmationAnswer::give(zokr::ZoState& dialog, int choice, std::optional<int32_t> layer)
{
    if (given_)
        return;
    given_ = true;
    if (layer)
        zokr::Zo::defaultDrawingLayer = *layer;
    // The pop may drop the stack's hold on the dialog; the callback still runs from it.
    const auto keep = dialog.shared_from_this();
    const auto callback = callback_;
    zokr::Zo::popState();
    if (callback)
        callback(choice);
}

} // namespace tav

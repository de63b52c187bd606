// How a dialog holds a finger-scrolled list: the list added where it stands, the group of its
// scroll bar added over it, and the close button added after them.
#pragma once

#include "zokr/ZoPoint.h"

#include <functional>
#include <memory>
#include <optional>

namespace zokr {
class ZoGroup;
class ZoState;
} // namespace zokr

namespace tav {

class PictureButton;
class SwipeableGroup;

struct ListMount {
    std::shared_ptr<zokr::ZoGroup> bar;
    std::shared_ptr<PictureButton> close;

    // The list, placed by the caller, and its bar's group added to the owner: the group at `barAt`
    // when the bar stands apart from the list, else at the owner's origin. `layout` lays the list
    // out once both are in and before the bar is measured.
    static ListMount mount(zokr::ZoGroup& owner, const std::shared_ptr<SwipeableGroup>& list,
                           std::optional<zokr::ZoPoint> barAt = std::nullopt, const std::function<void()>& layout = {});
    // The close button added to the dialog; a press runs `onClose` while the dialog lives.
    void addClose(zokr::ZoState& dialog, std::shared_ptr<PictureButton> button, std::function<void()> onClose);
};

} // namespace tav

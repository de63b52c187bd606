/*
 * Adds a list and then its bar group to an owner, runs the optional layout and lets the list set
 * up its scroll bar in that group. The close pointer in the returned struct stays null until
 * addClose() is called.
 */
#include "tav/ui/ListMount.h"

#include "tav/ui/PictureButton.h"
#include "tav/ui/SwipeableGroup.h"

#include "zokr/ZoState.h"

namespace tav {

ListMount ListMount::mount(zokr::ZoGroup& owner, const std::shared_ptr<SwipeableGroup>& list,
                           std::optional<zokr::ZoPoint> barAt, const std::function<void()>& layout)
{
    ListMount mounted;
    owner.add(list);
    mounted.bar = std::make_shared<zokr::ZoGroup>();
    if (barAt) {
        mounted.bar->x = barAt->x;
        mounted.bar->y = barAt->y;
    }
    owner.add(mounted.bar);
    if (layout)
        layout();
    list->initScrollBar(mounted.bar);
    return mounted;
}

void ListMount::addClose(zokr::ZoState& dialog, std::shared_ptr<PictureButton> button, std::function<void()> onClose)
{
    close = std::move(button);
    // guard() ties the callback to the dialog's life.
    close->setButtonCallback(dialog.guard(std::move(onClose)));
    dialog.add(close);
}

} // namespace tav

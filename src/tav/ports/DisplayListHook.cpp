/*
 * Answers the engine's calls from whichever display list is current, and creates that list in
 * start().
 */
#include "tav/ports/DisplayListHook.h"

#include "zokr/Zo.h"

namespace tav {

bool DisplayListHook::isRunning() const
{
    // A disposed list that is still current counts as not running.
    const plat::DisplayList* list = plat::DisplayList::current();
    return list && !list->disposed();
}

void DisplayListHook::render()
{
    if (plat::DisplayList* list = plat::DisplayList::current())
        list->render();
}

void DisplayListHook::dispose()
{
    plat::DisplayList::shutdown();
}

plat::DisplayList& DisplayListHook::start(plat::GpuContext& gpu, double width, double height, double zoom)
{
    // Set ahead of start(), so that it already holds while the list is created.
    plat::DisplayList::setHandleLostContext(zokr::Zo::needsHandleLostContext());
    plat::DisplayList& list = plat::DisplayList::start(gpu, float(width), float(height));
    // Only the viewport is zoomed: a 960 x 640 canvas at zoom 2 fills 1920 x 1280.
    list.setViewport(0, 0, float(width * zoom), float(height * zoom));
    return list;
}

} // namespace tav

/*
 * Forwards show and hide to the LoadingIcon singleton, and ignores them while there is none.
 */
#include "tav/ports/LoadingIconHook.h"

#include "tav/ui/LoadingIcon.h"

namespace tav {

void LoadingIconHook::show()
{
    if (LoadingIcon::singleton)
        LoadingIcon::singleton->show();
}

void LoadingIconHook::hide()
{
    if (LoadingIcon::singleton)
        LoadingIcon::singleton->hide();
}

} // namespace tav

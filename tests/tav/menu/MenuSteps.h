// What the menu's tests do as a finger does it: drag the menu's entries up until one shows whole.
#pragma once

#include "support/UiRig.h"

#include "tav/menu/MenuDialog.h"
#include "tav/ui/SwipeableGroup.h"

namespace strelltest {

template <class Rig> void revealEntry(Rig& rig, const tav::MenuDialog& menu, const zokr::ZoEntity& button)
{
    const auto& list = *menu.list();
    for (int i = 0; i < 8 && button.globalY() + button.height > list.globalY() + list.height; ++i) {
        const double x = list.globalX() + list.width / 2;
        const double y = list.globalY() + list.height - 20;
        UiRig::pointerDown(x, y);
        rig.frame();
        for (int k = 1; k <= 10; ++k) {
            UiRig::pointerMove(x, y - 15 * k);
            rig.frame();
        }
        UiRig::pointerUp(x, y - 150);
        rig.frame();
        rig.runFor(1500);
    }
}

} // namespace strelltest

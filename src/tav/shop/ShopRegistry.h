// Puts the screens and dialogs of player upgrades, the premium-currency shop, the boost-ticket shop
// and the shortage dialogs into the screen registry. Main calls registerStates() at start-up; the
// rest of the game opens them by class name.
#pragma once

namespace tav {

class ShopRegistry {
public:
    static void registerStates();
};

} // namespace tav

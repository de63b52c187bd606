// How the game writes numbers and prices for the player: thousands separated by commas, and euro
// prices with the continental decimal comma. The settings' item names and the UI kit both use it.
#pragma once

#include <string>

namespace tav {

class NumberFormat {
public:
    static std::string getNumStringCommas(double num);
    // A price ending in the euro sign gets its first comma and point swapped.
    static std::string convertEuro(const std::string& price);
};

} // namespace tav

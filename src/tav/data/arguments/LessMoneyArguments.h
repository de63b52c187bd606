#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tav {

// "LessMoneyDialog": TYPE_MONEY 0, TYPE_STAMINA 1, TYPE_METAL 2 or TYPE_CHARGE_METAL 3, the UI-text key of the
// message, and the answer (0 go to the shop, 1 back) once the dialog has closed.
struct LessMoneyArguments {
    static constexpr int32_t TYPE_MONEY = 0;
    static constexpr int32_t TYPE_STAMINA = 1;
    static constexpr int32_t TYPE_METAL = 2;
    // Paid premium currency only.
    static constexpr int32_t TYPE_CHARGE_METAL = 3;
    int32_t type = TYPE_MONEY;
    std::string messageKey;
    std::function<void(int)> answer;
};

} // namespace tav

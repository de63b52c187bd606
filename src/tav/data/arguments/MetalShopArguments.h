#pragma once

#include <functional>

namespace tav {

// "MetalShopDialog": the premium-currency shop of a kind (1 stamina, 2 money for premium currency,
// 3 premium currency from the store). callback runs after every completed purchase and once more
// when the shop closes; closeCallback runs on close.
struct MetalShopArguments {
    int kind = 0;
    std::function<void()> callback;
    std::function<void()> closeCallback;
};

} // namespace tav

// The store ids of the premium-currency packs: a configured prefix and the pack's amount.
#pragma once

#include <string>

namespace tanative {

class StoreProducts {
public:
    // The prefix (config "store.productPrefix"); a pack's id is the prefix and its amount.
    static std::string productPrefix();
};

} // namespace tanative

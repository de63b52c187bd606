#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tav {

// "MessageInputPopupDialog": one mail or guild invitation to write to `sender` (the addressee),
// answering the mail of `uniqueKey` (-1: none). callback(1, text) runs once the server took it.
struct MessageInputArguments {
    int32_t sender = 0;
    int32_t uniqueKey = -1;
    std::function<void(int32_t result, const std::string& text)> callback;
    bool isMutual = false;
    bool isBidGuild = false;
};

} // namespace tav

// Where the store billing key comes from: the game server, asked with the packet
// PACKET_GET_ANDROID_PUBLIC_KEY through the logged-in connection. Main backs it with HttpConnector.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tanative {

class BillingKeySource {
public:
    using KeyCallback = std::function<void(const std::optional<std::string>& publicKey)>;

    virtual ~BillingKeySource() = default;

    // Calls back once with element 0 of the server's answer; none for a null answer.
    virtual void requestBillingKey(KeyCallback callback) = 0;
};

} // namespace tanative

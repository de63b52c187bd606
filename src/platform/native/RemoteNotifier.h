// The iOS remote-notification service: subscribe with notification styles, then the device's push
// token arrives once the user and the system allow it (or never).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace plat {

class RemoteNotifier {
public:
    using TokenListener = std::function<void(const std::string& token)>;

    virtual ~RemoteNotifier() = default;

    virtual void subscribe(const std::vector<std::string>& styles, TokenListener onToken) = 0;
    // Drops the token listener; a token that comes later reaches no one.
    virtual void stopListening() = 0;
};

} // namespace plat

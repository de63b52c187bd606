// A remote-notification service for tests: the test decides when, and whether, a token arrives.
#pragma once

#include "platform/native/RemoteNotifier.h"

namespace plat {

class FakeRemoteNotifier : public RemoteNotifier {
public:
    void subscribe(const std::vector<std::string>& styles, TokenListener onToken) override
    {
        subscribedStyles = styles;
        listener_ = std::move(onToken);
    }
    void stopListening() override { listener_ = nullptr; }

    // Hands a token to the listener, if one still listens.
    void deliverToken(const std::string& token)
    {
        if (auto listener = listener_)
            listener(token);
    }
    bool listening() const { return static_cast<bool>(listener_); }

    std::vector<std::string> subscribedStyles;

private:
    TokenListener listener_;
};

} // namespace plat

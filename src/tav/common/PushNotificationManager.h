// The push token as the game uses it: `registerPush` delivers it exactly once, asking the
// platform when none is held (on iOS with a 2000 ms limit in game time).
#pragma once

#include "platform/process/ProcessReset.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tav {

class PushNotificationManager {
public:
    static constexpr int IOS_TOKEN_WAIT_MS = 2000;

    using TokenCallback = std::function<void(const std::optional<std::string>& token)>;

    // ("register" is a reserved word here.) iOS and Android only; elsewhere no answer comes.
    static void registerPush(TokenCallback callback);
    // None while none has been obtained; "" after an iOS time-out.
    static std::optional<std::string> getPushToken();
    static bool hasPushToken();
    static bool isSupport();
    static void resetForTests();
    static inline const plat::ProcessReset processReset{&resetForTests};

private:
    class PushNotificationIOS;
    static void registerIOS(TokenCallback callback);
};

} // namespace tav

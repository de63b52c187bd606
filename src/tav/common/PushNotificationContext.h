// The static glue over the Android push extension: registration with the configured sender id,
// the notification listener, the keep-screen flag and the advertising id.
#pragma once

#include "tanative/ane/PushNotificationEvent.h"

#include "platform/process/ProcessReset.h"

#include <functional>
#include <optional>
#include <string>

namespace tav {

class PushNotificationContext {
public:
    using TokenCallback = std::function<void(const std::optional<std::string>& token)>;
    using NotifiedCallback = std::function<void(const tanative::PushNotificationEvent& event)>;
    using AdvertisingIdCallback = std::function<void(const std::string& advertisingId)>;

    // The push sender id of the deployment (config "push.senderId").
    static std::string GOOGLE_PROJECT_ID();

    // On Android only: sets up the push extension's wrapper.
    static void setup();
    // The next token, or none on a refusal. ("register" is a reserved word here.)
    static void registerPush(TokenCallback callback);
    // Every notification that brings the user into the app; the last setter wins.
    static void setNotifiedCallBack(NotifiedCallback callback);
    static void setKeepScreenFlag(bool on);
    // The advertising id, or 36 "0" characters when the service reports failure.
    static void getAdvertisingId(AdvertisingIdCallback callback);
    static void resetForTests();
    static inline const plat::ProcessReset processReset{&resetForTests};
};

} // namespace tav

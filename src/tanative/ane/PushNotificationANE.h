// The singleton wrapper of the Android push extension (context "PushNotificationExtension"): it
// makes the extension's calls and turns its status reports into PushNotificationEvents for
// listeners.
#pragma once

#include "platform/native/NativeRuntime.h"
#include "platform/process/ProcessReset.h"
#include "tanative/ane/PushNotificationEvent.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace tanative {

class PushNotificationANE {
public:
    static constexpr const char* EXTENSION_ID = "PushNotificationExtension";
    static constexpr const char* CONTEXT_TYPE = "type";
    static constexpr const char* MISSING_ADVERTISING_ID = "000000000000000000000000000000000000";

    using Listener = std::function<void(const PushNotificationEvent& event)>;

    // The first call creates the singleton, opening the context where push is supported; a
    // second call throws.
    static void setup();
    // None before setup.
    static PushNotificationANE* instance();
    // The device's manufacturer names iOS or Android.
    static bool isPushNotificationSupported();
    static void registerForPushNotification(const std::optional<std::string>& projectId = std::nullopt);
    static void setKeepScreenFlag(bool on);
    static void getAdvertisingId();
    static void dispose();
    static void resetForTests();
    static inline const plat::ProcessReset processReset{&resetForTests};

    // Whether the extension's context is open: push is supported and the extension loaded.
    bool hasContext() const { return static_cast<bool>(context_); }
    // Returns an id for removeEventListener.
    int addEventListener(const std::string& type, Listener listener);
    void removeEventListener(int id);
    void dispatchEvent(const PushNotificationEvent& event);

    ~PushNotificationANE();

private:
    PushNotificationANE() = default;
    void onStatus(const std::string& code, const std::optional<std::string>& level);
    void call(const std::string& name, const std::vector<nlohmann::json>& arguments);

    std::shared_ptr<plat::NativeContext> context_;
    struct Registration {
        std::string type;
        Listener listener;
    };
    std::map<int, Registration> listeners_;
    int nextListenerId_ = 1;
};

} // namespace tanative

// What the push extension reports to the game: a token, a refused registration, a notification
// that opened or reached the app, a change of the notification settings, or the advertising id.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace tanative {

class PushNotificationEvent {
public:
    static constexpr const char* PERMISSION_GIVEN_WITH_TOKEN_EVENT = "permissiongivenwithtokenevent";
    static constexpr const char* PERMISSION_REFUSED_EVENT = "permissionRefusedEvent";
    static constexpr const char* COMING_FROM_NOTIFICATION_EVENT = "comingFromNotificationEvent";
    static constexpr const char* APP_STARTING_FROM_NOTIFICATION_EVENT = "startingFromNotificationEvent";
    static constexpr const char* APP_BROUGHT_TO_FOREGROUND_FROM_NOTIFICATION_EVENT = "BroughtToForegroundFromNotificationEvent";
    static constexpr const char* APP_STARTED_IN_BACKGROUND_FROM_NOTIFICATION_EVENT = "StartedInBackgroundFromNotificationEvent";
    static constexpr const char* NOTIFICATION_RECEIVED_WHEN_IN_FOREGROUND_EVENT = "NotificationReceivedWhenInForegroundEvent";
    static constexpr const char* NOTIFICATION_SETTINGS_ENABLED = "notificationSettingsEnabled";
    static constexpr const char* NOTIFICATION_SETTINGS_DISABLED = "notificationSettingsDisabled";
    static constexpr const char* GET_ADVERTISING_ID_EVENT = "getadvertisingid";

    explicit PushNotificationEvent(std::string type, bool bubbles = false, bool cancelable = false)
        : type(std::move(type)), bubbles(bubbles), cancelable(cancelable)
    {
    }

    std::string type;
    bool bubbles;
    bool cancelable;
    // The push token, or the advertising id.
    std::optional<std::string> token;
    std::optional<std::string> errorCode;
    std::optional<std::string> errorMessage;
    // The notification payload; null when there is none or it does not parse.
    nlohmann::json parameters;
};

} // namespace tanative

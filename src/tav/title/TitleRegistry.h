// Puts the title screen into the screen registry and connects it to the resource pipeline, the
// shared UI resources and the native services. Main calls registerStates() at start-up.
#pragma once

#include "tav/title/TitleGameState.h"

namespace tav {

class TitleRegistry {
public:
    // Registers the title screen by its class name and installs the default ports.
    static void registerStates();
    // Ports onto RsrcManager, CommonUIDesc, NativeExtensions, PushNotificationManager and the
    // kit's message and loading dialogs. The web view, the publisher's dialog, the take-over, the
    // first-run dialogs, the country chooser and the opening talk stay empty until their screens
    // exist: the title logs the missing step and stays where it is.
    static TitleGameState::Ports defaultPorts();
};

} // namespace tav

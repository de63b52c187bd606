// Puts the title screen into the screen registry and connects it to the resource pipeline, the
// shared UI resources and the native services. Main calls registerStates() at start-up.
#pragma once

#include "tav/title/TitleGameState.h"

namespace tav {

class TitleRegistry {
public:
    // Registers the title screen by its class name and installs the default ports.
    static void registerStates();
    // Ports onto RsrcManager, CommonUIDesc, NativeExtensions and PushNotificationManager; the
    // dialog slots stay empty until the kit's dialogs are installed over them.
    static TitleGameState::Ports defaultPorts();
};

} // namespace tav

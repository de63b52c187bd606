// Where the extra responses that follow a server reply go: each recognised one changes the player
// model (counters, flags, caps, raid count-downs, events, reinforced robos, dialog mails, notice
// flags), reloads the settings of a newer version or unlocks platform achievements. The start-up
// registers it with the connection; any other value is ignored.
#pragma once

#include "tav/data/compati/Value.h"

namespace tav {

class ExtraResponseRouter {
public:
    // One element of a reply's extra array: a text matched by its prefix, a list by its first
    // element, or a record. An operation that fails throws back to the reply's handler.
    static void handleExtraResponse(const Value& response);
};

} // namespace tav

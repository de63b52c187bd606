// The world map's dialogs and screens on the screen rig: a logged-in session with the stand-in, a
// player in the model whose uid is the stand-in's, a local record, and the walk through whatever
// dialogs an arrival opens, answering each as a player would.
#pragma once

#include "support/ScreenRig.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace strelltest {

struct WorldRig : ScreenRig {
    explicit WorldRig(const nlohmann::json& scenario = nlohmann::json::object());

    // The stand-in's request texts of the purchase packets so far, in order.
    std::vector<std::string> sentReceipts();
    // The dialogs that come on top, each answered (its confirming choice) as it shows, until
    // none has come for a while: the seat's name, "MessageDialog <kind> <text>" or the class
    // name. `answer` may answer a dialog itself and return true.
    std::vector<std::string> walkDialogs(int maxDialogs = 12,
                                         const std::function<bool(const std::string&)>& answer = {});
};

} // namespace strelltest

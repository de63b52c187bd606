#pragma once

#include "tav/data/compati/Value.h"

#include <cstdint>
#include <functional>

namespace tav {

// A screen or dialog given a server reply as it came ("GachaState" the playable gacha list,
// "PresentListDialog" the present list, "MissionListDialog" the mission lists) and, for the
// dialogs, what to run with the count they end with.
struct ReplyArguments {
    Value reply;
    std::function<void(int32_t)> then;
};

} // namespace tav

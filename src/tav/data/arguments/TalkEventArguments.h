#pragma once

#include <cstdint>
#include <functional>

namespace tav {

// "TalkEventState": the stand-alone talk screen plays the talk and runs then() when it ends.
struct TalkEventArguments {
    int32_t talkId = 0;
    std::function<void()> then;
};

} // namespace tav

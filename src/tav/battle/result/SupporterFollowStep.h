// The supporter follow step of the stage, defeat and raid result screens: after the screen's
// lead-in the prompt asks; a follow request goes out when the player chose to follow, its answer
// updates the friend list and is reported in a message; then the screen's next phase, once.
#pragma once

#include "tav/battle/result/ResultPhaseChain.h"
#include "tav/data/compati/UserProfileData.h"
#include "tav/data/compati/Value.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tav {

class SupporterFollowStep {
public:
    // The message of a follow answer, the friend list brought up to date with it.
    static std::string applyReply(const Value& reply);
    // No supporter: next at once. Otherwise the prompt after leadInMs (at once for 0), and next
    // when the step has ended.
    static void run(ResultPhaseChain& chain, const std::shared_ptr<UserProfileData>& profile, bool isMaxFollowNum,
        int32_t leadInMs, const ResultPhaseChain::Next& next);
};

} // namespace tav

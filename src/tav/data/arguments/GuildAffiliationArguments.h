#pragma once

#include "tav/data/compati/UserProfileData.h"
#include "tav/data/compati/Value.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace tav {

// "GuildAffiliationDialog": the reply of the own-guild request as it came (the code, the guild,
// the chat lines not yet on the device) and what to run after a follow change made on it.
struct GuildAffiliationArguments {
    Value reply;
    std::function<void(int32_t type, const std::shared_ptr<UserProfileData>& profile)> friendState;
};

} // namespace tav

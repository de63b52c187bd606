#pragma once

#include "tav/data/compati/UserProfileData.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace tav {

// "FriendDialog": the unread mails, what to run when a friend's follow state changed, and what to
// run with the unread-mail count it ends with.
struct FriendDialogArguments {
    int32_t unreadMails = 0;
    std::function<void(int32_t type, const std::shared_ptr<UserProfileData>& profile)> friendState;
    std::function<void(int32_t)> mailCount;
};

} // namespace tav

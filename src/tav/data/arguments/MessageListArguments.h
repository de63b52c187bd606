#pragma once

#include "tav/data/compati/UserProfileData.h"
#include "tav/data/compati/Value.h"

#include "platform/bitmap/Bitmap.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace tav {

// "MessageListDialog": the mail box, with the icon before its title, the mails just fetched (a list
// of ReceivedPrivateMailData, or null) and what to run after a follow change made from it.
struct MessageListArguments {
    std::shared_ptr<const plat::Bitmap> icon;
    Value mails;
    std::function<void(int32_t type, const std::shared_ptr<UserProfileData>& profile)> friendState;
};

} // namespace tav

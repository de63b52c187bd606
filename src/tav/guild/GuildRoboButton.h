// The small robo picture beside another member's chat line; its action is told whose line it is.
#pragma once

#include "tav/ui/ButtonBase.h"

#include <cstdint>
#include <functional>

namespace tav {

class GuildRoboButton : public ButtonBase {
public:
    GuildRoboButton(int32_t encodingUid, const plat::Bitmap& face);

    int32_t getEncodingUid() const { return encodingUid_; }
    // Called with the line's encoded uid.
    void setUidCallback(std::function<void(int32_t)> callback);

private:
    int32_t encodingUid_;
};

} // namespace tav

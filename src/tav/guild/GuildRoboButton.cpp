/*
 * Shows the given face and wraps the callback so that a press passes on encodingUid_; with an
 * empty callback a press does nothing.
 */
#include "tav/guild/GuildRoboButton.h"

namespace tav {

GuildRoboButton::GuildRoboButton(int32_t encodingUid, const plat::Bitmap& face)
    : encodingUid_(encodingUid)
{
    showFace(face);
}

void GuildRoboButton::setUidCallback(std::function<void(int32_t)> callback)
{
    setButtonCallback([this, callback = std::move(callback)] {
        if (callback)
            callback(encodingUid_);
    });
}

} // namespace tav

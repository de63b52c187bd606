/*
 * Static front for whichever source is installed: a caller must not count on its callback, since
 * without a source the path is only logged.
 */
#include "tav/common/ArmatureSource.h"

#include "zokr/ZoLogger.h"

namespace tav {

void ArmatureSource::request(const std::string& path, Callback cb, std::optional<plat::BitmapFilter> filter)
{
    if (!installed_) {
        zokr::ZoLogger::writeDebugLog("no armature source for " + path);
        return;
    }
    installed_->loadArmature(path, std::move(cb), std::move(filter));
}

} // namespace tav

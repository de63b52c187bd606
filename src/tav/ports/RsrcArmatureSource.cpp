/*
 * Forwards skeleton requests to RsrcManager, handing over the callback and the optional filter by
 * move.
 */
#include "tav/ports/RsrcArmatureSource.h"

#include "tav/common/RsrcManager.h"

namespace tav {

void RsrcArmatureSource::loadArmature(const std::string& path, Callback cb, std::optional<plat::BitmapFilter> filter)
{
    RsrcManager::loadArmature(path, std::move(cb), std::move(filter));
}

} // namespace tav

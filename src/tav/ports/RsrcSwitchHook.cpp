/*
 * Both calls end in RsrcManager: the cleanup on its instance, the cache clearing statically.
 */
#include "tav/ports/RsrcSwitchHook.h"

#include "tav/common/RsrcManager.h"

namespace tav {

void RsrcSwitchHook::cleanupResources() { RsrcManager::getInstance().cleanup(); }

void RsrcSwitchHook::clearResourceCache() { RsrcManager::clearCache(); }

} // namespace tav

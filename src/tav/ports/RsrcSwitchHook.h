// The resource manager's part in the engine's screen switch: the generation before is freed once
// the old states are disposed, and a restart in place forgets every loaded asset.
#pragma once

#include "zokr/ZoHooks.h"

namespace tav {

class RsrcSwitchHook : public zokr::ZoScreenSwitchHook {
public:
    void cleanupResources() override;
    void clearResourceCache() override;
};

} // namespace tav

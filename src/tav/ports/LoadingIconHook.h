// The engine's seat of the busy indicator, filled by the UI kit's singleton.
#pragma once

#include "zokr/ZoHooks.h"

namespace tav {

class LoadingIconHook : public zokr::ZoLoadingIconHook {
public:
    void show() override;
    void hide() override;
};

} // namespace tav

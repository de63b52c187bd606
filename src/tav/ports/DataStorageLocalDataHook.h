// The engine's one change to the local record: keeping the battle's blur filter off.
#pragma once

#include "zokr/ZoHooks.h"

namespace tav {

class DataStorageLocalDataHook : public zokr::ZoLocalDataHook {
public:
    void setBlurFilterOffAndSave() override;
};

} // namespace tav

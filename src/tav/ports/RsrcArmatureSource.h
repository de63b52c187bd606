// The resource manager as the skeletal sprites' source of skeleton factories.
#pragma once

#include "tav/common/ArmatureSource.h"

namespace tav {

class RsrcArmatureSource : public ArmatureSource {
public:
    void loadArmature(const std::string& path, Callback cb, std::optional<plat::BitmapFilter> filter) override;
};

} // namespace tav

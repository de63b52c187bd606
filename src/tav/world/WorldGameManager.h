// What a zone symbol asks of the world map that owns it.
#pragma once

#include <memory>

namespace zokr {
class ZoGroup;
}

namespace tav {

class ZoneSprite;

class WorldGameManager {
public:
    virtual ~WorldGameManager() = default;
    virtual void selectZone(const std::shared_ptr<ZoneSprite>& zone) = 0;
    // Where zone symbols put their labels and stars, above every symbol.
    virtual std::shared_ptr<zokr::ZoGroup> getIndicatorGroup() = 0;
};

} // namespace tav

// Every source against every target: the collision group that tilemaps take part in.
#pragma once

#include "zokr/collision/ZoCollisionGroup.h"

namespace zokr {

class ZoCollider : public ZoCollisionGroup {
public:
    EntityList sourceList;
    EntityList targetList;

    void build(const std::shared_ptr<ZoEntity>& source, const std::shared_ptr<ZoEntity>& target) override;
    bool overlap() override;
    bool collide() override;
    void reset() override;
};

} // namespace zokr

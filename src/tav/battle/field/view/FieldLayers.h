// The layers of the battle field, bottom to top, each a group that the field's views add to:
// ground pictures, markers (shadows, bars, combine marks, cell markers), the depth-sorted robos
// and effects, the effect layer, ability countdowns, ability icons and the indicators (balloons
// and popups). The additive vector canvas of target curves lies over the effect layer. Skeletal
// armatures are display-list objects: those of the ground lie under the robos' and those of the
// effect layer over them.
#pragma once

#include "tav/common/ZoDisplaySpriteGroup.h"

#include "zokr/ZoGroup.h"

#include <memory>

namespace plat {
class DisplayShape;
}

namespace tav {

struct FieldLayers {
    FieldLayers();

    std::shared_ptr<zokr::ZoGroup> root = std::make_shared<zokr::ZoGroup>();
    std::shared_ptr<ZoDisplaySpriteGroup> ground;
    std::shared_ptr<zokr::ZoGroup> marker = std::make_shared<zokr::ZoGroup>();
    std::shared_ptr<ZoDisplaySpriteGroup> sortable;
    std::shared_ptr<ZoDisplaySpriteGroup> effect;
    std::shared_ptr<zokr::ZoGroup> countTime = std::make_shared<zokr::ZoGroup>();
    std::shared_ptr<zokr::ZoGroup> abilityIcon = std::make_shared<zokr::ZoGroup>();
    std::shared_ptr<zokr::ZoGroup> indicator = std::make_shared<zokr::ZoGroup>();
    std::shared_ptr<plat::DisplayShape> blendAdd;
    // Set by a use of the canvas; the next frame clears it.
    bool blendAddUsed = false;

    // The additive canvas, cleared at the start of the frame after it was used.
    plat::DisplayShape& useBlendAddGraphics();
    void clearUsedGraphics();
};

} // namespace tav

// The layers of the battle field, bottom to top, each a group that the field's views add to:
// ground pictures, markers (shadows, bars, combine marks, cell markers), the depth-sorted robos
// and effects, the effect layer, ability countdowns, ability icons and the indicators (balloons
// and popups). The additive vector canvas of target curves lies over the effect layer. Skeletal
// armatures are display-list objects: those of the ground lie under the robos' and those of the
// effect layer over them. `root` holds the layers for a host that shows the field as one; the
// battle screen stacks them among its HUD.
#pragma once

#include "tav/common/ZoDisplaySpriteGroup.h"

#include "zokr/ZoGroup.h"

#include <memory>
#include <vector>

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

    // A host's own group whose display objects live in the robos' container (the battle screen's
    // skill-chain counter and draw gear): the depth sort stacks its members among the robos by
    // their sort index instead of in a block of their own.
    void shareSortable(const std::shared_ptr<ZoDisplaySpriteGroup>& group);
    // Orders each group's members by sort index and stacks the robos' container by the sort
    // index of every member of them all, ties in group order.
    void sortDepth();

private:
    std::vector<std::weak_ptr<ZoDisplaySpriteGroup>> sharers_;
};

} // namespace tav

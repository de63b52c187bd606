#include "tav/battle/field/view/FieldLayers.h"

#include "platform/displaylist/DisplayList.h"
#include "platform/displaylist/DisplayShape.h"

namespace tav {

FieldLayers::FieldLayers()
    : blendAdd(std::make_shared<plat::DisplayShape>())
{
    // The display list's containers: the ground's armatures, the robos, the effects and, over
    // them, the additive canvas.
    auto grounds = std::make_shared<plat::DisplayContainer>();
    auto robos = std::make_shared<plat::DisplayContainer>();
    auto effects = std::make_shared<plat::DisplayContainer>();
    if (plat::DisplayList* list = plat::DisplayList::current()) {
        list->stage()->addChild(grounds);
        list->stage()->addChild(robos);
        list->stage()->addChild(effects);
        list->stage()->addChild(blendAdd);
    }
    blendAdd->setBlendMode(plat::DisplayBlendMode::Add);
    ground = std::make_shared<ZoDisplaySpriteGroup>(grounds);
    sortable = std::make_shared<ZoDisplaySpriteGroup>(robos);
    effect = std::make_shared<ZoDisplaySpriteGroup>(effects);
    for (const std::shared_ptr<zokr::ZoEntity>& layer :
         std::initializer_list<std::shared_ptr<zokr::ZoEntity>>{ground, marker, sortable, effect, countTime,
                                                                abilityIcon, indicator})
        root->add(layer);
}

plat::DisplayShape& FieldLayers::useBlendAddGraphics()
{
    blendAddUsed = true;
    return *blendAdd;
}

void FieldLayers::clearUsedGraphics()
{
    if (!blendAddUsed)
        return;
    blendAddUsed = false;
    blendAdd->clear();
}

} // namespace tav

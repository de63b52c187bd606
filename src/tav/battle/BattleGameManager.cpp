/*
 * Looks up robos by sequence number and cells by index through the grids that getSectionGroup
 * returns; the pointers handed out are borrowed, not owned.
 */
#include "tav/battle/BattleGameManager.h"

#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/battle/field/SectionGroup.h"

namespace tav {

RoboSprite* BattleGameManager::getRoboBySeqID(int32_t seq)
{
    for (bool player : {true, false}) {
        SectionGroup& grid = getSectionGroup(player);
        for (size_t i = 0; i < grid.getSize(); ++i) {
            RoboSprite* robo = grid.member(i).getRobo();
            // A cell may be empty and a robo may have no model, so both are tested before seqNo is
            // read.
            if (robo && robo->model && robo->model->seqNo == seq)
                return robo;
        }
    }
    return nullptr;
}

SectionSprite* BattleGameManager::getSectionByIndex(bool player, int32_t index)
{
    SectionGroup& grid = getSectionGroup(player);
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (index < 0 || size_t(index) >= grid.getSize())
        return nullptr;
    return &grid.member(size_t(index));
}

} // namespace tav

/*
 * Reads the HP only at the moment of leaving; without an arranger nothing is dealt.
 */
#include "tav/battle/field/modifier/Death.h"

#include "tav/battle/BattleArranger.h"
#include "tav/battle/field/RoboModel.h"

namespace tav {

void Death::finish()
{
    if (robo.arranger)
        robo.arranger->damageRoboForSeq(robo.seqNo, robo.hp);
}

} // namespace tav

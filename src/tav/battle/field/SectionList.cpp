/*
 * Answers counts, totals and membership for a picked set of cells, and turns the robos on those
 * cells toward one shared target.
 */
#include "tav/battle/field/SectionList.h"

#include "tav/battle/BattleSession.h"
#include "tav/battle/field/FieldView.h"
#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/battle/field/SectionSprite.h"

namespace tav {

bool SectionList::contains(const SectionSprite* cell) const
{
    for (SectionSprite* c : *this)
        if (c == cell)
            return true;
    return false;
}

uint32_t SectionList::countAvailableRobos() const
{
    uint32_t n = 0;
    for (SectionSprite* c : *this)
        if (c->isRoboAvailable())
            ++n;
    return n;
}

uint32_t SectionList::countAliveRobo() const
{
    uint32_t n = 0;
    for (SectionSprite* c : *this)
        if (c->isRoboAlive())
            ++n;
    return n;
}

// Takes any robo present, so one no longer alive still adds whatever HP its model holds.
uint32_t SectionList::calculateTotalHp() const
{
    uint32_t hp = 0;
    for (SectionSprite* c : *this)
        if (RoboSprite* robo = c->getRobo())
            hp += uint32_t(robo->model->hp);
    return hp;
}

void SectionList::concentrateTarget(SectionSprite& target, int32_t time, bool forceShootReady) const
{
    for (SectionSprite* c : *this) {
        // The target is recorded on every cell, empty ones too. Just a robo able to act turns to
        // it at once, while the marker is hidden for any living one.
        c->setConcentrateTarget(&target, time);
        RoboSprite* robo = c->getRobo();
        if (!robo || !c->isRoboAlive())
            continue;
        if (c->isRoboActable()) {
            robo->setTarget(&target);
            if (forceShootReady)
                robo->changeState(RoboSprite::STATE_SHOOT_READY, 100);
        }
        robo->showTargetMarker(false);
    }
}

} // namespace tav

#include "tav/battle/BattleArranger.h"

#include "tav/battle/BattleGameManager.h"
#include "tav/battle/field/BattleField.h"
#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/data/GameSetting.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/SkillDef.h"

#include "zokr/util/ZoNumber.h"

#include <algorithm>
#include <cmath>

namespace tav {

bool BattleArranger::isGhostBattle()
{
    return manager_ && manager_->isGhostBattle();
}

bool BattleArranger::isRaidBattle()
{
    return manager_ && manager_->isRaidBattle();
}

void BattleArranger::removeRobo(SectionSprite& section)
{
    section.releaseRobo();
}

void BattleArranger::selectTarget(SectionSprite& selected, SectionSprite& target)
{
    if (RoboSprite* robo = selected.getRobo())
        robo->setTarget(&target, true);
}

void BattleArranger::startShoot(SectionSprite& selected, SectionSprite& target)
{
    RoboSprite* robo = selected.getRobo();
    if (!robo)
        return;
    robo->setTarget(&target, false);
    robo->changeState(RoboSprite::STATE_SHOOT);
}

bool BattleArranger::useRoboSkill(RoboSprite& robo, SectionSprite& target)
{
    if (robo.model->applyStatusModifier(SkillDef::ABILITY_ATTACKOFF, SkillDef::FLAG_SKILL))
        return false;
    if (robo.model->skilldef->type == SkillDef::TYPE_SUMMON && !target.isRoboSizePlaceable(0))
        return false;
    robo.setSkillTarget(&target);
    const bool startable = robo.canStartSkill();
    if (!robo.playerSide()) {
        if (!startable) {
            robo.clearSkillTargets();
            return false;
        }
        robo.showSkillNameBalloon();
        robo.changeState(RoboSprite::STATE_SKILL, SKILL_START_DELAY_ENEMY);
        return true;
    }
    if (startable)
        robo.changeState(RoboSprite::STATE_SKILL, SKILL_START_DELAY_PLAYER);
    else
        robo.skillReservingTime = robo.field().clock.now;
    return true;
}

void BattleArranger::processReplace(SectionSprite& from, SectionSprite& to)
{
    from.replaceRobo(to);
}

bool BattleArranger::summonForSkillTarget(RoboSprite& robo, SectionSprite* cell, int32_t seq)
{
    SectionSprite* into = cell ? cell : robo.getSkillTarget();
    if (!into || into->isRoboAvailable())
        return false;
    const SkillDef& skill = *robo.model->skilldef;
    int32_t roboId = 0;
    int32_t combines = 0;
    if (robo.model->def->type == RoboDef::TYPE_BOSS) {
        // A boss draws which of its skill's robos answers.
        const size_t n = skill.typeParam ? skill.typeParam->size() : 0;
        if (n == 0)
            return false;
        const size_t pick = std::min(n - 1, size_t(std::floor(robo.field().rules.next() * double(n))));
        roboId = (*skill.typeParam)[pick];
    } else {
        roboId = skill.param(0, 0);
        combines = robo.model->combineNum;
    }
    // An id the settings do not know summons nothing instead of failing the robo's move.
    if (!GameSetting::getRoboDef(roboId))
        return false;
    auto model = std::make_shared<RoboModel>(this, 0);
    model->setup(roboId, combines, 100, 0, seq, 0, 0, 0, 0, 0, 0, -1, 0, robo.model->player);
    return into->enterRobo(std::move(model), true);
}

SectionGroup& BattleArranger::getEnemyGroup(const SectionGroup& group)
{
    return manager_->getEnemyGroup(group);
}

RoboSprite* BattleArranger::findRoboForSeq(int32_t seq, bool aliveOnly)
{
    if (!manager_)
        return nullptr;
    for (bool player : {false, true}) {
        SectionGroup& group = manager_->getSectionGroup(player);
        for (size_t i = 0; i < group.getSize(); ++i) {
            SectionSprite& cell = group.member(i);
            if (cell.getRoboSeq() == seq && (!aliveOnly || cell.isRoboAlive()))
                return cell.getRobo();
        }
    }
    return nullptr;
}

bool BattleArranger::isTimeStopped(int32_t seq)
{
    const RoboSprite* robo = findRoboForSeq(seq, false);
    return robo && robo->isTimeStopped();
}

void BattleArranger::escape(int32_t seq)
{
    if (RoboSprite* robo = findRoboForSeq(seq, false))
        robo->changeState(RoboSprite::STATE_ESCAPE, 10);
}

void BattleArranger::damageRoboForSeq(int32_t seq, int32_t dmg, bool fraction, int32_t type)
{
    RoboSprite* robo = findRoboForSeq(seq, true);
    if (!robo)
        return;
    int32_t amount = dmg;
    if (fraction)
        amount = zokr::ZoNumber::toInt32(std::max(1.0, robo->model->getMaxHp() * 0.0001 * dmg));
    if (amount >= 0)
        robo->damaged(amount, type == 0 ? RoboSprite::DAMAGED_EFFECT_NORMAL : RoboSprite::DAMAGED_EFFECT_GROUND);
    else
        robo->repair(uint32_t(-int64_t(amount)), 0);
}

int32_t BattleArranger::getUnlockedCardNum(RoboSprite& robo)
{
    return robo.playerSide() ? 0 : 2147483647;
}

} // namespace tav

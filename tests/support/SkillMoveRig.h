// A field for the tests of skill moves: a player robo that uses skill 2 of a given type, enemy
// robos to stand where a test puts them (ground 20, air 21, each with 100000 HP and no fire
// power), and the clock of the move: `at(t)` runs 1 ms frames until t ms of the move have passed.
#pragma once

#include "support/BattleFieldRig.h"

#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/SkillDef.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace strelltest {

class SkillMoveRig {
public:
    static constexpr int32_t HP = 100000;
    static constexpr int32_t USER = 10;
    static constexpr int32_t GROUND = 20;
    static constexpr int32_t AIR = 21;

    explicit SkillMoveRig(int32_t type, int32_t target = tav::SkillDef::TARGET_ENEMY_ALL,
                          std::shared_ptr<tav::BattleArranger> mode = nullptr)
        : rig(1, std::move(mode))
    {
        skill = &rig.addSkill(2, target, 1000, type);
        skill->power = 1000;
        userDef = &rig.addRobo(USER, HP, 0, 1, 2);
        rig.addRobo(GROUND, HP);
        rig.addRobo(AIR, HP).type = tav::RoboDef::TYPE_AIR;
    }

    tav::RoboSprite* place(bool player, int32_t id, int32_t ix, int32_t iy) { return rig.settle(player, id, ix, iy); }
    tav::RoboSprite* foe(int32_t ix, int32_t iy, int32_t id = GROUND) { return place(false, id, ix, iy); }
    tav::RoboSprite* useAt(int32_t ix, int32_t iy)
    {
        user = place(true, USER, ix, iy);
        return user;
    }
    // Orders the skill on the cell; the move's clock starts when the skill state does.
    void order(tav::SectionSprite& target)
    {
        ASSERT_EQ(user->getSection().useSkill(target), 0);
        origin = user->stateTime;
    }
    void order(tav::RoboSprite& target) { order(target.getSection()); }
    int32_t elapsed() const { return int32_t(rig.now() - origin); }
    void at(int32_t t)
    {
        for (int i = 0; i < 100000 && elapsed() < t; ++i)
            rig.frame(1);
    }
    // Runs until the user has left its skill; the move time at which it did, or -1.
    int32_t untilHome(int32_t limit = 10000)
    {
        for (int i = 0; i < limit && user->state == tav::RoboSprite::STATE_SKILL; ++i)
            rig.frame(1);
        return user->state == tav::RoboSprite::STATE_SKILL ? -1 : elapsed();
    }
    // Runs until a recorded line has the fragment; the move time then, or -1.
    int32_t until(const std::string& fragment, int32_t limit = 10000)
    {
        for (int i = 0; i < limit && !rig.view.has(fragment); ++i)
            rig.frame(1);
        return rig.view.has(fragment) ? elapsed() : -1;
    }
    static int32_t lost(const tav::RoboSprite* robo) { return HP - robo->model->hp; }
    std::string me() const { return std::to_string(user->model->seqNo) + " "; }

    BattleFieldRig rig;
    tav::SkillDef* skill = nullptr;
    tav::RoboDef* userDef = nullptr;
    tav::RoboSprite* user = nullptr;
    uint32_t origin = 0;
};

} // namespace strelltest

// Nine robos against nine from the sample game, firing volleys and never ordering a skill: small
// robos of every weapon range type, each side in member order, every robo able to dodge 30 % of
// the shots so that the rule stream decides some hits. Mortal robos die as the battle goes on;
// immortal ones stop at 1 HP and fight on, all eighteen, for as long as the battle runs. Shared
// by the determinism test and the battle benchmark; header-only so that the benchmark can take it
// without the test library.
#pragma once

#include "tav/battle/HeadlessBattle.h"
#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/AbilityDef.h"
#include "tav/data/compati/SkillDef.h"

#include "platform/store/FileBytes.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace strelltest {

class VolleyBattle {
public:
    // One robo of each: short (10, 11, 201), middle (20), wide (40), all (50, 90), long (70), far (221).
    static constexpr std::array<int32_t, 9> LINEUP = {10, 11, 20, 40, 50, 70, 90, 221, 201};

    // The compiled sample settings of the build tree, made current.
    static void loadSampleSettings(const std::string& rsrcDir)
    {
        tav::GameSetting::resetForTests();
        tav::UserDataWrapper::resetForTests();
        tav::GameSetting::def = tav::GameSetting::parse(plat::FileBytes::read(rsrcDir + "/setting/0.dat"));
    }

    // A ground condition above 0 lies on both grids as a campaign stage's does.
    VolleyBattle(tav::FieldView& view, uint64_t seed, bool mortal = true, int32_t groundConditionId = 0)
        : battle(view, seed)
    {
        if (!mortal)
            battle.immortal = {0, 0};
        if (groundConditionId > 0)
            for (bool player : {true, false}) {
                tav::SectionGroup& grid = battle.getSectionGroup(player);
                for (size_t i = 0; i < grid.getSize(); ++i) {
                    grid.member(i).setupGroundCondtionSprite(groundConditionId);
                    grid.member(i).initGroundCondtion();
                }
            }
        auto dodge = std::make_shared<tav::AbilityDef>();
        dodge->id = tav::SkillDef::ABILITY_AVOID;
        dodge->val = 30;
        dodge->time = 1 << 30;
        dodge->efxId = -1;
        for (bool player : {true, false})
            for (size_t i = 0; i < LINEUP.size(); ++i) {
                auto model = battle.makeModel();
                model->setup(LINEUP[i], int32_t(i % 3), -1, 0, -1, 10, 10, 0, 0, 0, 0, -1, 0, player);
                battle.getSectionGroup(player).enterRobo(model, int32_t(i / 3), int32_t(i % 3));
                model->addStatusModifier(dodge);
            }
    }

    // Status modifiers that outlast a long battle, 16 of each group (damage over time and healing,
    // power and damage taken, attack speed), with values that keep an immortal battle going.
    static std::vector<std::shared_ptr<tav::AbilityDef>> heavyModifiers()
    {
        std::vector<std::shared_ptr<tav::AbilityDef>> list;
        auto make = [&](int32_t id, int32_t val, int32_t flag, int32_t interval) {
            auto a = std::make_shared<tav::AbilityDef>();
            a->id = id;
            a->val = val;
            a->flag = flag;
            a->interval = interval;
            a->time = 1 << 30;
            a->efxId = -1;
            list.push_back(a);
        };
        for (int i = 0; i < 16; ++i) {
            make(tav::SkillDef::ABILITY_DAMAGE_ON_TIME, i % 2 ? 2 : -1, 0, 500 + 100 * i);
            make(i % 2 ? tav::SkillDef::ABILITY_POWERUP : tav::SkillDef::ABILITY_DAMAGEUP, i - 8, i % 3, 0);
            make(tav::SkillDef::ABILITY_ATTACK_SPEED, 2 * i - 16, 0, 0);
        }
        return list;
    }
    // Every robo on the field takes every one of the modifiers.
    void burden(const std::vector<std::shared_ptr<tav::AbilityDef>>& modifiers)
    {
        for (bool player : {true, false}) {
            tav::SectionGroup& grid = battle.getSectionGroup(player);
            for (size_t i = 0; i < grid.getSize(); ++i)
                if (tav::RoboSprite* robo = grid.member(i).getRobo())
                    for (const auto& m : modifiers)
                        robo->model->addStatusModifier(m);
        }
    }

    void frame(uint32_t ms) { battle.frame(ms); }
    uint64_t checksum() { return battle.field().checksum(); }

    tav::HeadlessBattle battle;
};

} // namespace strelltest

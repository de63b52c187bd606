// Nine robos against nine from the sample game that use their skills as soon as they are armed:
// the line-up of the volley battle, every robo rotating through the concentrate (231), the
// damage-on-time bite (232) and the provoke (172), on the ground of a campaign stage (condition 1:
// poison under breakable ground on the player's side, healing on the enemy's). Each robo orders
// its skill on its own cell, so that it picks its best target, on both sides; gauges may be topped
// up on a period so that skills keep coming. Shared by the determinism test and the battle
// benchmark; header-only so that the benchmark can take it without the test library.
#pragma once

#include "scenes/VolleyBattle.h"

#include "tav/battle/field/RoboSprite.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RoboAIParam.h"
#include "tav/data/compati/RoboDef.h"

#include <array>
#include <memory>

namespace strelltest {

class SkillBattle {
public:
    static constexpr std::array<int32_t, 3> SKILLS = {231, 232, 172};
    static constexpr int32_t GROUND = 1;

    // The line-up's robos take the rotation of skills; call once the sample settings are loaded.
    static void rotateSkills()
    {
        for (int32_t id : VolleyBattle::LINEUP) {
            std::shared_ptr<tav::RoboDef>* def = tav::GameSetting::def->roboTable.find(id);
            if (!def)
                continue;
            (*def)->skills = std::vector<int32_t>(SKILLS.begin(), SKILLS.end());
            auto ai = std::make_shared<tav::RoboAIParam>();
            ai->rotationSkills = true;
            (*def)->ai = ai;
        }
    }

    // `topUpMs` above 0 fills every gauge on that period.
    SkillBattle(tav::FieldView& view, uint64_t seed, bool mortal = true, uint32_t topUpMs = 0)
        : volley_(view, seed, mortal, GROUND)
        , topUpMs_(topUpMs)
    {
    }

    void frame(uint32_t ms)
    {
        volley_.frame(ms);
        sinceTopUp_ += ms;
        const bool topUp = topUpMs_ > 0 && sinceTopUp_ >= topUpMs_;
        if (topUp)
            sinceTopUp_ = 0;
        for (bool player : {true, false}) {
            tav::SectionGroup& grid = battle().getSectionGroup(player);
            for (size_t i = 0; i < grid.getSize(); ++i) {
                tav::SectionSprite& cell = grid.member(i);
                tav::RoboSprite* robo = cell.getRobo();
                if (!robo || !robo->isStateAlive())
                    continue;
                if (topUp)
                    robo->addSp(robo->model->skilldef->sp);
                if (cell.isRoboSkillReady() && !robo->isSkillStateOrReserving())
                    cell.useSkill(cell);
            }
        }
    }
    uint64_t checksum() { return volley_.checksum(); }
    tav::HeadlessBattle& battle() { return volley_.battle; }

private:
    VolleyBattle volley_;
    uint32_t topUpMs_;
    uint32_t sinceTopUp_ = 0;
};

} // namespace strelltest

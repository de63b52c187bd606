// A battle field for tests, without a screen: settings built in code (flat level tables, so a
// robo's HP is its definition's and its weapon power 1.35 times its definition's power), a
// recording view, and a headless battle driven frame by frame. Every facade the field reads is
// reset on both ends.
#pragma once

#include "support/RecordingFieldView.h"

#include "tav/battle/BattleArranger.h"
#include "tav/battle/HeadlessBattle.h"
#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/data/compati/AbilityDef.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/GroundConditionDef.h"

#include <array>
#include <initializer_list>
#include <memory>
#include <vector>

namespace strelltest {

// An ability of a status-modifier kind that outlasts any test unless a time is given.
std::shared_ptr<tav::AbilityDef> ability(int32_t id, int32_t val, int32_t flag = 0, int32_t time = 1000000,
                                         int32_t interval = 1000, int32_t efxId = -1);

// An ability of a skill: who receives it (target 0 the cells struck, 1 around the user, 2 around
// each cell struck) and how far it reaches, with its chance, group and phase.
std::shared_ptr<tav::AbilityDef> skillAbility(int32_t target, int32_t extent, int32_t id, int32_t val = 10,
                                              int32_t rate = 100, int32_t group = -1, int32_t phase = -1);

// A 3×3 ground matrix with one value everywhere but the listed cells (depth, lane, value).
std::vector<std::vector<int32_t>> groundMatrix(int32_t fill, std::initializer_list<std::array<int32_t, 3>> cells = {});

// A battle mode that has reached hurry-up.
class HurryUpArranger : public tav::BattleArranger {
public:
    HurryUpArranger() { hurryUpMode = true; }
};

class BattleFieldRig {
public:
    explicit BattleFieldRig(uint64_t seed = 1, std::shared_ptr<tav::BattleArranger> arranger = nullptr);
    ~BattleFieldRig();
    BattleFieldRig(const BattleFieldRig&) = delete;
    BattleFieldRig& operator=(const BattleFieldRig&) = delete;

    tav::GameDef& settings() { return *settings_; }
    void setRuleFlag(int32_t n, bool on);
    // Weapon 1 (short range, ready 200, interval 100, 3 shots, reload 2000) and skill 1 (any
    // enemy cell, 1000 SP) exist from the start.
    tav::WeaponDef& addWeapon(int32_t id, int32_t rangeType = 0, int32_t ready = 200, int32_t interval = 100,
                              int32_t repeat = 3, int32_t reload = 2000);
    tav::SkillDef& addSkill(int32_t id, int32_t target = 0x40000000, int32_t sp = 1000, int32_t type = 0);
    // Without a power the robo's volleys deal nothing, so robos can stand side by side in a test.
    tav::RoboDef& addRobo(int32_t id, int32_t hp = 1000, int32_t power = 0, int32_t weaponId = 1, int32_t skillId = 1);
    tav::GroundConditionDef& addGroundCondition(int32_t id);
    // Every cell of both grids sets the condition up as a campaign stage's.
    void setGroundCondition(int32_t id);

    // A model of the battle's mode, set up for that robo (not entered).
    std::shared_ptr<tav::RoboModel> model(int32_t roboId, bool player = false, int32_t combines = 0);
    // Enters a robo at the first fitting cell from (ix, iy) of a grid; null when none fits.
    tav::RoboSprite* enter(bool player, int32_t roboId, int32_t ix, int32_t iy, int32_t combines = 0);
    // Enters it and runs frames until it has finished its entrance (IDLE, SHOOT_READY or SHOOT).
    tav::RoboSprite* settle(bool player, int32_t roboId, int32_t ix, int32_t iy);
    tav::SectionSprite& cell(bool player, int32_t ix, int32_t iy);
    tav::SectionGroup& grid(bool player) { return battle->getSectionGroup(player); }

    void frame(uint32_t ms = 16) { battle->frame(ms); }
    // Frames of `step` ms until `ms` have passed.
    void run(uint32_t ms, uint32_t step = 16);
    // Runs 1 ms frames for `ms`, answering when each recorded line with the fragment appeared,
    // counted from `from` (the start when 0).
    std::vector<int32_t> timesOf(const std::string& fragment, uint32_t ms, uint32_t from = 0);
    // Frames of `step` ms until the robo is in the state; false when `limitMs` passed first.
    bool runUntilState(const tav::RoboSprite& robo, uint32_t state, uint32_t limitMs = 20000, uint32_t step = 16);
    uint32_t now() const { return battle->now(); }
    // Takes the robo to 0 HP and runs until it lies dead on its cell.
    void kill(tav::RoboSprite& robo);

    RecordingFieldView view;
    RecordingModeView hud;
    std::unique_ptr<tav::HeadlessBattle> battle;
    std::vector<std::string> reports;

private:
    std::shared_ptr<tav::GameDef> settings_;
};

} // namespace strelltest

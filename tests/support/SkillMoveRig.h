// A skill move on the test field, watched millisecond by millisecond: a player robo (id 10, no
// volley power) with skill 2 of the type under test, enemies (id 20) where a test places them, and
// the move's timeline counted from its first call: every HP loss with its cell, the state the user
// left its skill for with that state's start delay, and every view line.
#pragma once

#include "support/BattleFieldRig.h"

#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/SkillDef.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace strelltest {

class SkillMoveRig {
public:
    struct Hit {
        int32_t time;
        // The struck robo's cell as it stood before the hit: its index, plus 9 on the player's grid.
        int32_t cell;
        int32_t damage;
    };

    explicit SkillMoveRig(int32_t type, uint64_t seed = 1);

    tav::RoboSprite* placeUser(int32_t ix, int32_t iy, bool player = true);
    tav::RoboSprite* place(bool player, int32_t ix, int32_t iy, int32_t roboId = 20);
    // Orders the skill at the cell and follows the move until the user has left its skill state and
    // `after` ms more have passed (at most `limit` ms in all).
    void use(tav::SectionSprite& target, uint32_t after = 0, uint32_t limit = 20000);
    void use(int32_t ix, int32_t iy, uint32_t after = 0) { use(rig.cell(false, ix, iy), after); }

    // Orders the skill at the cell and runs 1 ms frames until the move has begun; false when it
    // did not within `limit` ms.
    bool startMove(tav::SectionSprite& target, uint32_t limit = 3000);

    static int32_t cellOf(const tav::SectionSprite& cell);
    std::vector<int32_t> hitTimes() const;
    std::vector<int32_t> hitCells() const;
    // When view lines with the fragment were told, in the move's time.
    std::vector<int32_t> timesOf(const std::string& fragment) const;

    BattleFieldRig rig;
    tav::SkillDef& skill;
    tav::RoboDef& userDef;
    tav::RoboDef& enemyDef;
    tav::RoboSprite* user = nullptr;
    // Game time at which the move's clock stood at 0.
    int64_t start = -1;
    std::vector<Hit> hits;
    // The move's time at which the user left its skill state, the state it went to, and that
    // state's start delay.
    int32_t leftAt = -1;
    uint32_t leftFor = 0;
    int32_t leftDelay = 0;
    std::vector<std::pair<int32_t, std::string>> lines;
    // The user's centre at every ms of the move.
    std::vector<tav::FieldPoint> track;
    // How close the user's centre came to the point.
    double closestTo(tav::FieldPoint at) const;
};

// Steps laid out by a running step run from the next frame on: with 1 ms frames every link of a
// chain of steps may add a millisecond.
constexpr int32_t CHAIN = 4;

inline void expectTimes(const std::vector<int32_t>& actual, const std::vector<int32_t>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], CHAIN) << "entry " << i;
}

// How the move ended: the state the user left its skill for, and that state's start delay.
inline void expectLeft(const SkillMoveRig& m, uint32_t state, int32_t delay)
{
    EXPECT_EQ(m.leftFor, state) << "the state after the skill";
    EXPECT_EQ(m.leftDelay, delay) << "its start delay";
}

} // namespace strelltest

/*
 * Plays whole headless battles in which the line-up rotates the skills of one family, and checks
 * that a battle ends, uses the family's skill types and repeats frame by frame. SetUp rewrites the
 * robo definitions held in GameSetting, play() runs one battle on them and returns an Outcome, and
 * the test compares the Outcomes of one seed. The definitions are global state, so they must be in
 * place before play() runs and are reset after the test.
 */
#include "scenes/VolleyBattle.h"

#include "tav/battle/field/NullFieldView.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RoboAIParam.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/SkillDef.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

using strelltest::VolleyBattle;

namespace {

// The skills of the sample game of one family of moves, which every robo of a battle rotates.
struct Family {
    std::string name;
    std::vector<int32_t> skills;
    // Sturdy enough for every robo to go through its rotation before a side falls, and weak
    // enough for the side to fall against heals.
    int32_t hpFactor;
};

const Family FAMILIES[] = {
    {"lasers and multiple shells", {3501, 3502, 3503, 3504, 3505, 161}, 20},
    {"volleys, bombardments, replacement and disturbance", {3511, 3512, 3513, 3514, 3515, 3516, 3517, 211, 131, 223}, 20},
    {"support", {3528, 3529, 3521, 3522, 3523, 3524, 3525, 3526, 3527, 141, 191, 171, 222}, 1},
    {"area", {3531, 3532, 3533, 3534, 3535, 3536, 212, 224, 213, 181, 221}, 20},
};

// GoogleTest finds this by argument-dependent lookup and prints the family's name instead of the
// raw bytes of the struct.
void PrintTo(const Family& family, std::ostream* os)
{
    *os << family.name;
}

// Uneven frame lengths, 99 ms for the five, repeated in a fixed order so that a replay takes the
// same steps. The frame limit below is 6000 such rounds, or 594 seconds of battle.
constexpr std::array<uint32_t, 5> FRAME_TIMES = {16, 17, 17, 16, 33};
constexpr int MAX_FRAMES = 30000;
constexpr uint32_t TOP_UP_MS = 1500;

// One checksum is stored per frame, so the length of the list is also the number of frames played.
// A battle cut off by the frame limit keeps ended at false.
struct Outcome {
    std::vector<uint64_t> checksums;
    std::set<int32_t> typesUsed;
    bool ended = false;
};

// A cell counts as occupied while its robo is either alive or available, so the battle goes on
// until both have become false for the whole grid.
bool gridEmpty(tav::SectionGroup& grid)
{
    for (size_t i = 0; i < grid.getSize(); ++i)
        if (grid.member(i).isRoboAlive() || grid.member(i).isRoboAvailable())
            return false;
    return true;
}

// Eighteen robos of the line-up rotating the family's skills, each ordering its skill on its own
// cell once the gauge is full, the gauges topped up on a period, until a grid is empty.
Outcome play(uint64_t seed)
{
    tav::NullFieldView quiet;
    VolleyBattle scene(quiet, seed);
    tav::HeadlessBattle& battle = scene.battle;
    Outcome run;
    uint32_t sinceTopUp = 0;
    for (int frame = 0; frame < MAX_FRAMES && !run.ended; ++frame) {
        const uint32_t ms = FRAME_TIMES[size_t(frame) % FRAME_TIMES.size()];
        scene.frame(ms);
        sinceTopUp += ms;
        // The counter restarts at zero and drops the excess: fifteen rounds give 1485 ms, the next
        // 16 ms frame brings 1501, and so the first top-up falls on frame 76.
        const bool topUp = sinceTopUp >= TOP_UP_MS;
        if (topUp)
            sinceTopUp = 0;
        for (bool player : {true, false}) {
            tav::SectionGroup& grid = battle.getSectionGroup(player);
            for (size_t i = 0; i < grid.getSize(); ++i) {
                tav::SectionSprite& cell = grid.member(i);
                tav::RoboSprite* robo = cell.getRobo();
                if (!robo || !robo->isStateAlive())
                    continue;
                if (robo->state == tav::RoboSprite::STATE_SKILL)
                    run.typesUsed.insert(robo->model->skilldef->type);
                // Added before the readiness check, so that a robo whose gauge this fills can
                // order its skill in the same frame.
                if (topUp)
                    robo->addSp(robo->model->skilldef->sp);
                if (cell.isRoboSkillReady() && !robo->isSkillStateOrReserving())
                    cell.useSkill(cell);
            }
        }
        run.checksums.push_back(scene.checksum());
        run.ended = gridEmpty(battle.getSectionGroup(true)) || gridEmpty(battle.getSectionGroup(false));
    }
    return run;
}

class SkillFamilyBattleTest : public ::testing::TestWithParam<Family> {
protected:
    void SetUp() override
    {
        VolleyBattle::loadSampleSettings(STRELL_RSRC_DIR);
        const std::vector<int32_t>& skills = GetParam().skills;
        for (size_t k = 0; k < VolleyBattle::LINEUP.size(); ++k) {
            std::shared_ptr<tav::RoboDef>* def = tav::GameSetting::def->roboTable.find(VolleyBattle::LINEUP[k]);
            ASSERT_NE(def, nullptr);
            // Each robo of the line-up starts its rotation at another skill.
            std::vector<int32_t> rotation(skills.begin() + long(k % skills.size()), skills.end());
            // The skills skipped at the front are put back at the end: with six skills, robo 2
            // gets 2, 3, 4, 5, 0, 1 by index, and robo 7 starts at 7 % 6 = 1.
            rotation.insert(rotation.end(), skills.begin(), skills.begin() + long(k % skills.size()));
            (*def)->skills = rotation;
            (*def)->hp *= GetParam().hpFactor;
            auto ai = std::make_shared<tav::RoboAIParam>();
            ai->rotationSkills = true;
            (*def)->ai = ai;
        }
    }
    void TearDown() override
    {
        tav::GameSetting::resetForTests();
        tav::UserDataWrapper::resetForTests();
    }
};

TEST_P(SkillFamilyBattleTest, ABattleOfTheFamilyRunsToItsEndAndReplaysFromItsSeed)
{
    const Outcome first = play(5);
    ASSERT_TRUE(first.ended) << GetParam().name << ": no grid emptied in " << MAX_FRAMES << " frames";
    // Types are collected instead of ids because play() records types, and skills of one type need
    // to show up only once.
    std::set<int32_t> family;
    for (int32_t id : GetParam().skills)
        family.insert((*tav::GameSetting::def->skillTable.find(id))->type);
    for (int32_t type : family)
        EXPECT_TRUE(first.typesUsed.count(type)) << GetParam().name << ": type " << type << " never used";
    for (int again = 0; again < 2; ++again) {
        const Outcome replay = play(5);
        // Must hold before the loop, which indexes both lists by the same frame number.
        ASSERT_EQ(replay.checksums.size(), first.checksums.size());
        for (size_t i = 0; i < first.checksums.size(); ++i)
            ASSERT_EQ(replay.checksums[i], first.checksums[i]) << "frame " << i;
    }
}

// Cases are named by index because the family names contain spaces and commas, which GoogleTest
// does not accept in test names.
INSTANTIATE_TEST_SUITE_P(Families, SkillFamilyBattleTest, ::testing::ValuesIn(FAMILIES),
                         [](const ::testing::TestParamInfo<Family>& info) { return std::to_string(info.index); });

} // namespace

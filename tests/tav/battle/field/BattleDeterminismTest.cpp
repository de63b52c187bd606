/*
 * Checks that a battle depends on nothing but its seed, settings and frame times. One template
 * plays either scene and keeps a checksum after every frame. The same seed is then played again
 * over a quiet view and a recording one, so a view that influenced the rules would show as a
 * differing frame. Another seed must end on another checksum, or equal checksums would prove
 * little. The last test instead holds one battle to stored results. The settings are global, so
 * the fixture loads them before each test and resets them afterwards, which lets a test change the
 * rules in place.
 */
#include "support/RecordingFieldView.h"
#include "scenes/SkillBattle.h"
#include "scenes/VolleyBattle.h"

#include "tav/battle/field/NullFieldView.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RuleDef.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

using strelltest::SkillBattle;
using strelltest::VolleyBattle;

namespace {

// A frame-time sequence that does not divide the battle's timers evenly.
constexpr std::array<uint32_t, 5> FRAME_TIMES = {16, 17, 17, 16, 33};

// The checksums stand in frame order, one for each frame played. The two sums are taken from the
// grids after the last frame. A robo that has gone by then adds nothing to the damage, however
// much it took; its empty cell counts as a crash instead.
struct Outcome {
    std::vector<uint64_t> checksums;
    int32_t damage = 0;
    int32_t crashes = 0;
};

// The scene needs only frame() and checksum(). The battle comes as an argument of its own because
// one scene holds it as a member and the other returns it from a method.
template <class Scene>
Outcome play(Scene& scene, tav::HeadlessBattle& battle, int frames)
{
    Outcome run;
    for (int i = 0; i < frames; ++i) {
        // The frame times repeat every five frames, so frame 5 takes 16 ms again. Every run gets
        // the same steps, which rules out timing as the cause of a difference.
        scene.frame(FRAME_TIMES[size_t(i) % FRAME_TIMES.size()]);
        run.checksums.push_back(scene.checksum());
    }
    for (bool player : {true, false}) {
        tav::SectionGroup& grid = battle.getSectionGroup(player);
        for (size_t i = 0; i < grid.getSize(); ++i)
            if (const tav::RoboSprite* robo = grid.member(i).getRobo())
                run.damage += robo->model->getMaxHp() - robo->model->hp;
            else
                ++run.crashes;
    }
    return run;
}

Outcome play(tav::FieldView& view, uint64_t seed, int frames)
{
    VolleyBattle volley(view, seed);
    return play(volley, volley.battle, frames);
}

// Builds a new scene for every run, so that only the global settings and the view carry over from
// one run to the next.
Outcome playSkills(tav::FieldView& view, uint64_t seed, int frames)
{
    SkillBattle skills(view, seed, true, 2000);
    return play(skills, skills.battle(), frames);
}

void expectSameRuns(const Outcome& first, const Outcome& again)
{
    // The sizes are compared first because the loop indexes both lists by the length of the first.
    // The loop stops at the first frame that differs, which is where the two runs part.
    ASSERT_EQ(again.checksums.size(), first.checksums.size());
    for (size_t i = 0; i < first.checksums.size(); ++i)
        ASSERT_EQ(again.checksums[i], first.checksums[i]) << "frame " << i;
}

class BattleDeterminismTest : public ::testing::Test {
protected:
    void SetUp() override { VolleyBattle::loadSampleSettings(STRELL_RSRC_DIR); }
    void TearDown() override
    {
        tav::GameSetting::resetForTests();
        tav::UserDataWrapper::resetForTests();
    }
};

TEST_F(BattleDeterminismTest, ABattleReplaysFrameByFrameFromItsSeed)
{
    constexpr int FRAMES = 2400; // about 46 s of game time
    tav::NullFieldView quiet;
    strelltest::RecordingFieldView recorded;
    const Outcome first = play(quiet, 7, FRAMES);
    EXPECT_GT(first.damage, 0);
    EXPECT_GT(first.crashes, 0) << "the battle should see robos die";
    // Replaying on the quiet view tests the battle itself; replaying on the recording view tests
    // that watching it changes nothing.
    for (tav::FieldView* view : std::initializer_list<tav::FieldView*>{&quiet, &recorded})
        expectSameRuns(first, play(*view, 7, FRAMES));
    const Outcome other = play(quiet, 8, FRAMES);
    EXPECT_NE(other.checksums.back(), first.checksums.back());
}

TEST_F(BattleDeterminismTest, ABattleOfSkillsAbilitiesAndGroundReplaysFromItsSeed)
{
    constexpr int FRAMES = 2400;
    // Called once before the first battle, so that the first run and its replays start from the
    // same skills.
    SkillBattle::rotateSkills();
    tav::NullFieldView quiet;
    strelltest::RecordingFieldView recorded;
    const Outcome first = playSkills(quiet, 11, FRAMES);
    EXPECT_GT(first.damage, 0);
    EXPECT_GT(first.crashes, 0);
    for (tav::FieldView* view : std::initializer_list<tav::FieldView*>{&quiet, &recorded})
        expectSameRuns(first, playSkills(*view, 11, FRAMES));
    // The recorded run went through every part the checksum is meant to cover.
    EXPECT_GT(recorded.count("cue SkillStartEffect"), 20u);
    // The recorder has seen a single run, the replay with seed 11, so these counts belong to one
    // battle. A part that never occurred would make the equal checksums say nothing about it.
    EXPECT_GT(recorded.count("cue ConcentrateEffectShown"), 0u);
    EXPECT_GT(recorded.count("cue ProvokeEffectShown"), 0u);
    EXPECT_GT(recorded.count("anime fight_start"), 0u) << "bites";
    EXPECT_GT(recorded.count("cue BuffIcon"), 0u);
    EXPECT_GT(recorded.count("cue DebuffIcon"), 0u);
    EXPECT_GT(recorded.count("cue CountTime"), 0u);
    EXPECT_GT(recorded.count("cue PoisonShown"), 0u) << "broken ground";
    EXPECT_GT(recorded.count("cue GroundTint"), 0u);
    EXPECT_GT(recorded.count("anime knocked_start"), 0u);
    const Outcome other = playSkills(quiet, 12, FRAMES);
    EXPECT_NE(other.checksums.back(), first.checksums.back());
}

TEST_F(BattleDeterminismTest, AModifierHeavyBattleEndsAsItAlwaysHas)
{
    // What this battle comes to, kept: a change that makes the modifiers' work cheaper must not
    // move the rules by a single point of damage.
    struct Case {
        bool poles;
        uint64_t checksum;
        int32_t damage;
    };
    const Case cases[] = {{false, 15756450420948844610u, 16887}, {true, 15001355495100479646u, 18618}};
    const auto modifiers = VolleyBattle::heavyModifiers();
    for (const Case& c : cases) {
        auto& flags = tav::GameSetting::def->rule->ruleFlags;
        if (!flags)
            flags.emplace();
        // The list may be absent or too short for this flag. Taking the larger size never cuts off
        // flags that are already there, and new entries start at 0.
        flags->resize(std::max<size_t>(flags->size(), tav::RuleDef::RULEFLAG_MODIFIER_AFFECT_POLES + 1), 0);
        (*flags)[tav::RuleDef::RULEFLAG_MODIFIER_AFFECT_POLES] = c.poles ? 1 : 0;
        tav::NullFieldView quiet;
        // Built after the flag is written, so the whole battle runs under one setting of it.
        VolleyBattle heavy(quiet, 5, false);
        heavy.burden(modifiers);
        const Outcome run = play(heavy, heavy.battle, 2400);
        EXPECT_EQ(run.checksums.back(), c.checksum) << "poles " << c.poles;
        EXPECT_EQ(run.damage, c.damage) << "poles " << c.poles;
        // With every cell still filled, the damage above covers all robos and no loss is hidden in
        // an empty cell.
        EXPECT_EQ(run.crashes, 0) << "an immortal battle";
    }
}

} // namespace

#include "support/RecordingFieldView.h"
#include "scenes/VolleyBattle.h"

#include "tav/battle/field/NullFieldView.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using strelltest::VolleyBattle;

namespace {

// A frame-time sequence that does not divide the battle's timers evenly.
constexpr std::array<uint32_t, 5> FRAME_TIMES = {16, 17, 17, 16, 33};

struct Outcome {
    std::vector<uint64_t> checksums;
    int32_t damage = 0;
    int32_t crashes = 0;
};

Outcome play(tav::FieldView& view, uint64_t seed, int frames)
{
    VolleyBattle volley(view, seed);
    Outcome run;
    for (int i = 0; i < frames; ++i) {
        volley.frame(FRAME_TIMES[size_t(i) % FRAME_TIMES.size()]);
        run.checksums.push_back(volley.checksum());
    }
    for (bool player : {true, false}) {
        tav::SectionGroup& grid = volley.battle.getSectionGroup(player);
        for (size_t i = 0; i < grid.getSize(); ++i)
            if (const tav::RoboSprite* robo = grid.member(i).getRobo())
                run.damage += robo->model->getMaxHp() - robo->model->hp;
            else
                ++run.crashes;
    }
    return run;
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
    for (tav::FieldView* view : std::initializer_list<tav::FieldView*>{&quiet, &recorded}) {
        const Outcome again = play(*view, 7, FRAMES);
        ASSERT_EQ(again.checksums.size(), first.checksums.size());
        for (size_t i = 0; i < first.checksums.size(); ++i)
            ASSERT_EQ(again.checksums[i], first.checksums[i]) << "frame " << i;
    }
    const Outcome other = play(quiet, 8, FRAMES);
    EXPECT_NE(other.checksums.back(), first.checksums.back());
}

} // namespace

#include "scenes/VolleyBattle.h"
#include "support/FieldViewRig.h"
#include "support/RecordingFieldView.h"

#include "tav/battle/field/RoboDropSprite.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/battle/field/SectionSprite.h"
#include "tav/battle/field/view/BattleFieldView.h"
#include "tav/battle/field/view/RoboView.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"

#include "platform/skeleton/WorldClock.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using strelltest::VolleyBattle;

namespace {

constexpr std::array<uint32_t, 5> FRAME_TIMES = {16, 17, 17, 16, 33};

struct BattleFieldViewTest : ::testing::Test {
    strelltest::UiRig ui;
    std::shared_ptr<strelltest::FieldArmatures> armatures = std::make_shared<strelltest::FieldArmatures>();

    BattleFieldViewTest()
    {
        ui.startScreen();
        tav::ArmatureSource::install(armatures);
        plat::WorldClock::resetForTests();
        VolleyBattle::loadSampleSettings(STRELL_RSRC_DIR);
    }
    ~BattleFieldViewTest() override
    {
        tav::ArmatureSource::resetForTests();
        tav::GameSetting::resetForTests();
        tav::UserDataWrapper::resetForTests();
    }
};

TEST_F(BattleFieldViewTest, TheRealViewChangesNoOutcome)
{
    constexpr int FRAMES = 1500;
    strelltest::RecordingFieldView recorded;
    std::vector<uint64_t> expected;
    {
        VolleyBattle volley(recorded, 7);
        for (int i = 0; i < FRAMES; ++i) {
            volley.frame(FRAME_TIMES[size_t(i) % FRAME_TIMES.size()]);
            expected.push_back(volley.checksum());
        }
    }
    tav::BattleFieldView view;
    ui.screen->add(view.layers.root);
    {
        VolleyBattle volley(view, 7);
        view.setup(volley.battle.field());
        ASSERT_TRUE(view.isLoaded());
        size_t shown = 0;
        for (int i = 0; i < FRAMES; ++i) {
            const uint32_t ms = FRAME_TIMES[size_t(i) % FRAME_TIMES.size()];
            volley.frame(ms);
            view.sync();
            ui.frameAfter(ms);
            ASSERT_EQ(volley.checksum(), expected[size_t(i)]) << "frame " << i;
        }
        for (bool player : {true, false}) {
            tav::SectionGroup& grid = volley.battle.getSectionGroup(player);
            for (size_t i = 0; i < grid.getSize(); ++i)
                if (const tav::RoboSprite* robo = grid.member(i).getRobo())
                    shown += view.viewOf(*robo) != nullptr;
        }
        EXPECT_GT(shown, 0u);
    }
    ui.screen->remove(view.layers.root);
}

TEST_F(BattleFieldViewTest, ACarriedDropIsDrawnWhereTheRulesCarryItUntilItIsGone)
{
    tav::BattleFieldView view;
    ui.screen->add(view.layers.root);
    {
        tav::HeadlessBattle battle(view, 3);
        view.setup(battle.field());
        ASSERT_TRUE(view.isLoaded());
        auto model = battle.makeModel();
        model->setup(VolleyBattle::LINEUP[0], 0, -1, 0, -1, 10, 10, 0, 0, 0, 0, -1, 0, false);
        model->dropEnergy = 2;
        battle.getSectionGroup(false).enterRobo(model, 0, 0);
        const tav::RoboSprite* robo = battle.getSectionGroup(false).member(0).getRobo();
        ASSERT_NE(robo, nullptr);
        ASSERT_NE(robo->dropEnergySprite, nullptr);
        const auto drop = robo->dropEnergySprite;
        for (int i = 0; i < 60; ++i) {
            battle.frame(16);
            view.sync();
            ui.frameAfter(16);
        }
        const auto picture = view.dropPicture(*drop);
        ASSERT_NE(picture, nullptr) << "the drop's picture rides with it";
        EXPECT_DOUBLE_EQ(picture->x, drop->x);
        EXPECT_DOUBLE_EQ(picture->y, drop->y);
        EXPECT_EQ(picture->sortIndex(), drop->sortIndex());
        EXPECT_EQ(view.dropPicture(*robo), nullptr) << "a robo is not a drop";

        drop->dispose();
        view.sync();
        EXPECT_EQ(view.dropPicture(*drop), nullptr);
        EXPECT_TRUE(picture->disposed);
    }
    ui.screen->remove(view.layers.root);
}

} // namespace

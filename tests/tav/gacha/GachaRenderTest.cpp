// Golden frames of the gacha screen and of a draw's summary as the program draws them: the sample
// game's settings, texts and packaged placeholder pictures through the program's own loaders, a
// player with balances and tickets, each screen once it has risen in.
#include "support/GoldenFrame.h"
#include "support/PackagedRenderRig.h"

#include "tav/data/GameSetting.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/RoboData.h"
#include "tav/data/compati/ShopGachaData.h"
#include "tav/data/compati/ShopGachaDef.h"
#include "tav/data/compati/Value.h"
#include "tav/gacha/GachaItemContainer.h"
#include "tav/gacha/GachaResultDialog.h"
#include "tav/gacha/GachaState.h"
#include "tav/gacha/PlayGachaButton.h"
#include "tav/ui/ConsumptionGroup.h"
#include "tav/ui/MetalButton.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

using strelltest::GoldenFrame;

namespace {

struct GachaRender : ::testing::Test {
    void SetUp() override { stage.start(); }
    plat::Bitmap shows(const std::shared_ptr<zokr::ZoState>& state, bool screen) { return stage.shows(state, screen); }
    strelltest::PackagedRenderRig stage;
};

// The sample game's machines as the server offers them a day after the first login.
tav::Value sampleGachas()
{
    tav::Value::List list;
    for (const auto& [id, def] : tav::GameSetting::def->gachaTable) {
        if (!def)
            continue;
        auto record = std::make_shared<tav::ShopGachaData>();
        record->def = def;
        if (def->timeLimitFromFirstLogin > 0)
            record->restTimeFromFirstLogin = def->timeLimitFromFirstLogin - 86400000;
        if (def->redrawGachaTimeLimit > 0)
            record->restRedrawGachaTime = def->redrawGachaTimeLimit - 3600000;
        if (def->timeLimit > 0)
            record->restTime = def->timeLimit - 86400000;
        if (!def->endTime.empty())
            record->restEndTime = 86400;
        list.push_back(tav::Value::record(record));
    }
    return tav::Value::list(std::move(list));
}

} // namespace

TEST_F(GachaRender, TheGachaScreen)
{
    auto screen = std::make_shared<tav::GachaState>(sampleGachas());
    const auto frame = shows(screen, true);
    EXPECT_FALSE(screen->panels().empty());
    EXPECT_TRUE(GoldenFrame::matches(frame, "gacha-screen"));
}

TEST_F(GachaRender, TheSummaryOfAnElevenDraw)
{
    // Eleven of the sample game's robos, every other one new, the fourth a limit break of one owned,
    // and bonus coins.
    tav::GachaResultDialog::Robos oldRobo;
    tav::GachaResultDialog::Robos newRobo;
    tav::GachaResultDialog::Flags newFlag;
    int32_t key = 1;
    for (const auto& [id, def] : tav::GameSetting::def->roboTable) {
        if (!def || newRobo.size() == 11)
            continue;
        auto robo = std::make_shared<tav::RoboData>();
        robo->roboId = id;
        robo->uniqueKey = key++;
        robo->level = 1;
        std::shared_ptr<tav::RoboData> before;
        if (newRobo.size() == 3) {
            before = std::make_shared<tav::RoboData>(*robo);
            robo->evolutionGrade = 1;
        }
        oldRobo.push_back(before);
        newFlag.push_back(before ? 0 : int32_t(newRobo.size() % 2));
        newRobo.push_back(robo);
    }
    ASSERT_EQ(newRobo.size(), 11u);
    auto coins = std::make_shared<tav::ItemParam>();
    coins->kind = tav::ItemParam::KIND_MONEY;
    coins->id = 1000;
    coins->num = 1;
    auto summary = std::make_shared<tav::GachaResultDialog>(oldRobo, newRobo, newFlag, tav::GachaResultDialog::Items{coins},
                                                            tav::GachaResultDialog::Robos{nullptr},
                                                            tav::GachaResultDialog::Robos{nullptr},
                                                            tav::GachaResultDialog::Flags{0}, [] {});
    const auto frame = shows(summary, false);
    EXPECT_EQ(summary->cards().size(), 11u);
    EXPECT_TRUE(GoldenFrame::matches(frame, "gacha-summary"));
}

TEST_F(GachaRender, TheCapsuleOverTheDimmedScreen)
{
    auto screen = std::make_shared<tav::GachaState>(sampleGachas());
    // A screen shown while this one loads leaves overlays as the default drawing layer.
    zokr::Zo::defaultDrawingLayer = zokr::Zo::DRAWINGLAYER_FORE;
    shows(screen, true);
    ASSERT_FALSE(screen->panels().empty());
    screen->gachaView(screen->panels()[0]->gachaData(), [] {});
    // The cover has faded out and the capsule stands over the dimmed screen.
    stage.runFor(1300);
    ASSERT_TRUE(screen->playingBg() && screen->playingBg()->visible);
    // Centred on the canvas, which it overlaps on every side.
    EXPECT_EQ(screen->playingBg()->x, (double(zokr::Zo::width) - tav::GachaState::PLAYING_WIDTH) / 2);
    EXPECT_EQ(screen->playingBg()->y, (double(zokr::Zo::height) - tav::GachaState::PLAYING_HEIGHT) / 2);
    for (const auto& panel : screen->panels())
        EXPECT_EQ(panel->playButton()->drawingLayer, zokr::Zo::DRAWINGLAYER_BACK) << "under the playing background";
    EXPECT_EQ(screen->consumptionGroup()->metalPanel->drawingLayer, zokr::Zo::DRAWINGLAYER_BACK);
    EXPECT_TRUE(GoldenFrame::matches(stage.frame(), "gacha-capsule"));
}

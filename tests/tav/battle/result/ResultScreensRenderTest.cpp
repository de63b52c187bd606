// The result screens' frames as the offscreen GPU draws them over a white screen, with placeholder
// art in plain colours: each screen is played to its resting frame and probed where its layers
// must show (backdrops and veils, the title bands, the captions, the prompt's window and band, the
// encounter's darkening and warning bands), within a tolerance.
#include "support/ShowRenderRig.h"

#include "tav/battle/BattleRegistry.h"
#include "tav/battle/result/AppearRaidBossState.h"
#include "tav/battle/result/FollowConfirmDialog.h"
#include "tav/battle/result/LoseDialog.h"
#include "tav/battle/result/MatchRewardDialog.h"
#include "tav/battle/result/RewardDialog.h"
#include "tav/battle/result/WarningSlideSprite.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/compati/CampaignDef.h"
#include "tav/data/compati/LeagueDef.h"
#include "tav/data/compati/LeagueWinsRewardDef.h"
#include "tav/data/compati/RewardData.h"
#include "tav/data/compati/UserProfileData.h"
#include "tav/ui/CommonUIDesc.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using strelltest::Rgba;
using strelltest::ShowRenderRig;
using zokr::Zo;

namespace {

struct Probe {
    double x, y;
    Rgba color;
    const char* what;
};

struct Screen {
    const char* name;
    // Opens the screen; whether it opened.
    std::function<bool()> open;
    // The screen has come to the frame the probes read.
    std::function<bool()> resting;
    std::vector<Probe> probes;
};

template <class S> std::shared_ptr<S> top() { return std::dynamic_pointer_cast<S>(Zo::state()); }

struct ResultScreensRender : ::testing::Test {
    ShowRenderRig rig;

    ResultScreensRender()
    {
        tav::ZoUtil::resetForTests();
        auto& assets = *rig.show.assets;
        // Frames whose 9-slice grids need more than the default size, and pictures in colours that
        // read back plainly: the prompt's window blue, the hint's blur black, the warning band
        // green, the captions and the encounter's pictures transparent.
        assets.sizes = {{"builtin/mat_unit", {32, 32}}, {"builtin/mat_black_blur", {64, 64}},
            {"ui/warningslide", {tav::WarningSlideSprite::WIDTH, tav::WarningSlideSprite::HEIGHT}}};
        assets.colors = {{"builtin/mat_unit", 0xFF2040A0}, {"builtin/mat_black_blur", 0xFF000000},
            {"ui/warningslide", 0xFF00C000},
            {"ui/glowcircle_red", 0x00000000}, {"cutin/400", 0x00000000}, {"cutin/0", 0x00000000},
            {"locale/txt_warning", 0x00000000}, {"locale/txt_raidbossencounter", 0x00000000},
            {"locale/txt_stageclear", 0x00000000}, {"locale/txt_win", 0x00000000}};
        rig.show.addRobo(400).name = "Titan";
        rig.show.model().ranks().maxRank = 10;
        rig.show.model().ranks().rankExp = std::vector<int32_t>(11, 100);
        auto league = std::make_shared<tav::LeagueDef>();
        league->type = 2;
        auto mark = std::make_shared<tav::LeagueWinsRewardDef>();
        mark->wins = 100;
        league->pointReward = std::vector<std::shared_ptr<tav::LeagueWinsRewardDef>>{mark};
        rig.show.settings().leagues = std::vector<std::shared_ptr<tav::LeagueDef>>{league};
        rig.show.login();
        rig.show.player().leaguePoint = 90;
        tav::BattleRegistry::registerStates();
        rig.start();
        tav::CommonUIDesc::init();
    }
    bool until(const std::function<bool()>& done, int limitMs = 20000)
    {
        for (int t = 0; t <= limitMs; t += 16) {
            if (done())
                return true;
            rig.step();
        }
        return false;
    }
};

// Colours over the white screen: a black layer of alpha a leaves 255 * (1 - a).
constexpr Rgba grey(int level) { return Rgba{level, level, level, 255}; }

std::vector<Screen> screens()
{
    const auto noop = [] {};
    return {
        {"stage clear",
            [noop] {
                tav::RewardDialog::Arguments a;
                a.campaignDef = std::make_shared<tav::CampaignDef>();
                a.rewardData = std::make_shared<tav::RewardData>();
                a.rewardData->money = 1200;
                a.rewardData->rankPoint = 40;
                a.rewardData->clearRankId = -1;
                a.callback = noop;
                return tav::ZoUtil::pushDialog(tav::RewardDialog::CLASS_NAME, a);
            },
            [] { return top<tav::RewardDialog>() && top<tav::RewardDialog>()->chain().tapEnabled(); },
            {
                // The band's colour over white, then the closing veil (0x99 black) over all.
                {300, 150, {46, 81, 81, 255}, "the title band under the veil"},
                // 0x26 black laid over the band there, veiled.
                {900, 150, {39, 69, 69, 255}, "the band's darker right part"},
                // The backdrop lies on the back layer, under the white screen: only the veil shows.
                {568, 450, grey(102), "the veil"},
            }},
        {"defeat",
            [noop] {
                tav::LoseDialog::Arguments a;
                a.addExp = 20;
                a.callback = noop;
                return tav::ZoUtil::pushDialog(tav::LoseDialog::CLASS_NAME, a);
            },
            [] { return top<tav::LoseDialog>() && top<tav::LoseDialog>()->chain().tapEnabled(); },
            {
                {100, tav::LoseDialog::CAPTION_TOP + tav::LoseDialog::CAPTION_HEIGHT - 4, {138, 63, 184, 255},
                    "the caption's purple rule, slid in to the left edge"},
                // The hint's black blur at half strength, right of its text.
                {1075, 120, grey(128), "the hint panel"},
                // No veil on this screen; its backdrop lies under the white screen.
                {568, 450, grey(255), "the screen below"},
            }},
        {"match won",
            [noop] {
                tav::MatchRewardDialog::Arguments a;
                a.isWin = true;
                a.addExp = 50;
                a.addMoney = 300;
                a.addMatchPoint = 15;
                a.winChain = 1;
                a.maxWinChain = 1;
                a.callback = noop;
                return tav::ZoUtil::pushDialog(tav::MatchRewardDialog::CLASS_NAME, a);
            },
            [] { return top<tav::MatchRewardDialog>() && top<tav::MatchRewardDialog>()->chain().tapEnabled(); },
            {
                {300, tav::MatchRewardDialog::TITLE_TOP + 100, {33, 76, 76, 255}, "the win band under the veil"},
                {568, 450, grey(102), "the veil"},
            }},
        {"follow prompt",
            [] {
                tav::FollowConfirmDialog::Arguments a;
                a.profile = std::make_shared<tav::UserProfileData>();
                a.profile->followState = tav::UserProfileData::FOLLOWSTATE_FOLLOWER;
                a.profile->playerName = "Wingman";
                a.callback = [](int) {};
                return tav::ZoUtil::pushDialog(tav::FollowConfirmDialog::CLASS_NAME, a);
            },
            [] { return top<tav::FollowConfirmDialog>() != nullptr; },
            {
                {30, 30, grey(136), "the backdrop, 0x77 black"},
                {283, 300, {32, 64, 160, 255}, "the window's frame"},
                {300, 140, {255, 242, 179, 255}, "the follower's pale yellow band"},
                {700, 200, grey(255), "the comment balloon"},
            }},
        {"raid boss encounter",
            [] {
                tav::AppearRaidBossState::Arguments a;
                a.roboId = 400;
                a.level = 45;
                a.callback = [] {};
                return tav::ZoUtil::pushDialog(tav::AppearRaidBossState::CLASS_NAME, a);
            },
            [] { return top<tav::AppearRaidBossState>() && top<tav::AppearRaidBossState>()->called(); },
            {
                {568, 320, grey(95), "the darkened screen, 0xA0 black"},
                {568, 10 + tav::WarningSlideSprite::HEIGHT / 2.0, {0, 192, 0, 255}, "the top warning band"},
                {60, 630 - tav::WarningSlideSprite::HEIGHT / 2.0, {0, 192, 0, 255}, "the bottom warning band"},
            }},
    };
}

} // namespace

TEST_F(ResultScreensRender, EachScreenRestsOnItsLayers)
{
    for (const Screen& screen : screens()) {
        SCOPED_TRACE(screen.name);
        ASSERT_TRUE(screen.open());
        ASSERT_TRUE(until(screen.resting)) << "it did not come to rest";
        // The prompt's elements rise in within 150 ms; the tap label pulses over the bottom only.
        rig.runFor(400);
        const auto shot = rig.shot();
        for (const Probe& probe : screen.probes)
            EXPECT_TRUE(ShowRenderRig::shows(shot, probe.x, probe.y, probe.color, 6)) << probe.what;
        while (Zo::states().size() > 1)
            Zo::popState();
        rig.step();
    }
}

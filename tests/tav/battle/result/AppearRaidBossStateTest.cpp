#include "platform/app/CanvasSize.h"
#include "support/ResultRig.h"

#include "tav/battle/result/AppearRaidBossState.h"
#include "tav/battle/result/WarningSlideSprite.h"
#include "tav/common/ZoUtil.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

#include <gtest/gtest.h>

#include <algorithm>

using strelltest::ResultRig;
using tav::AppearRaidBossState;
using tav::WarningSlideSprite;
using zokr::Zo;

namespace {

struct AppearRaidBossStateTest : ::testing::Test {
    ResultRig rig;
    int callbacks = 0;

    AppearRaidBossStateTest()
    {
        rig.addRobo(400).name = "Titan";
        tav::RoboDef& decoy = rig.addRobo(401);
        decoy.name = "Decoy";
        // A picture number that differs from the robo's id 401, so that "cutin77" proves the
        // picture is chosen by rsrc and not by id.
        decoy.rsrc = 77;
    }
    // A dummy of 0 means the boss appears as itself. The callback raises a counter instead of
    // setting a flag, so a second call would be noticed. The cast yields null if another kind of
    // state is on top.
    std::shared_ptr<AppearRaidBossState> open(int32_t dummy, bool guild, bool callback = true)
    {
        AppearRaidBossState::Arguments a;
        a.roboId = 400;
        a.level = 45;
        a.dummyRoboId = dummy;
        a.isGuildRaidBattle = guild;
        if (callback)
            a.callback = [this] { ++callbacks; };
        EXPECT_TRUE(tav::ZoUtil::pushDialog(AppearRaidBossState::CLASS_NAME, a));
        return std::dynamic_pointer_cast<AppearRaidBossState>(Zo::state());
    }
    static bool loads(const AppearRaidBossState& state, const std::string& name)
    {
        return std::count(state.loaded().begin(), state.loaded().end(), name) > 0;
    }
};

} // namespace

TEST_F(AppearRaidBossStateTest, TheCallbackComesAboutFourAndAHalfSecondsIn)
{
    auto state = open(0, false);
    EXPECT_EQ(state->panelText(), "Titan Lv45");
    EXPECT_TRUE(loads(*state, "cutin400"));
    EXPECT_FALSE(loads(*state, "txt_raidboss_type1"));
    const int called = rig.until([&] { return callbacks > 0; });
    // The steps add up to 4460 ms, so the call must come between 4340 and 4580 ms.
    EXPECT_NEAR(called, 300 + 307 + 1200 + 253 + 2400, 120);
    ASSERT_TRUE(state->panel());
    EXPECT_DOUBLE_EQ(state->panel()->x, (plat::CanvasSize::width - 888) / 2.0);
    EXPECT_DOUBLE_EQ(state->panel()->y + 298, 640 - 50);
    // Three more seconds show that the callback is not repeated and that the state stays on top;
    // closing it is left to the caller.
    rig.runFor(3000);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(Zo::state(), state) << "it never pops itself";
}

TEST_F(AppearRaidBossStateTest, TheCutInTakesTheEnemyTint)
{
    // Without a hue of its own the boss gets the channel swap: red takes green, green blue, blue red.
    rig.assets->colors["cutin/400"] = 0xFF112233;
    auto state = open(0, false);
    rig.until([&] { return state->cutin() != nullptr; });
    ASSERT_FALSE(state->cutinPicture().empty());
    // 0xFF112233 has red 11, green 22 and blue 33, so the swap gives red 22, green 33 and blue 11,
    // with alpha kept.
    EXPECT_EQ(state->cutinPicture().getPixel32(0, 0), 0xFF223311u);
}

TEST_F(AppearRaidBossStateTest, ADummyShowsItsOwnPictureAndNameWithTheBossLevel)
{
    // The dummy supplies picture and name, while level 45 remains the one passed for the boss. The
    // guild flag is what adds the type1 caption, which the first test expects to be absent.
    auto state = open(401, true);
    EXPECT_EQ(state->panelText(), "Decoy Lv45");
    EXPECT_TRUE(loads(*state, "cutin77"));
    EXPECT_TRUE(loads(*state, "txt_raidboss_type1"));
}

TEST_F(AppearRaidBossStateTest, TheBandsScrollApartAndWithoutACallbackItIdles)
{
    auto state = open(0, false, false);
    ASSERT_GE(rig.until([&] { return state->panel() != nullptr; }), 0);
    rig.runFor(3000);
    EXPECT_FALSE(state->called());
    // The top band runs right, the bottom one left, each jumping back within one period.
    for (int i = 0; i < 40; ++i) {
        rig.frame();
        EXPECT_GE(state->topBand()->mvx(), 0);
        EXPECT_LE(state->topBand()->mvx(), WarningSlideSprite::MOVE_WIDTH);
        EXPECT_LE(state->bottomBand()->mvx(), 0);
        EXPECT_GE(state->bottomBand()->mvx(), -WarningSlideSprite::MOVE_WIDTH);
    }
    EXPECT_NE(state->topBand()->mvx(), 0);

    WarningSlideSprite still;
    // With 0 as the last argument the band must not drift when updated.
    still.setMove(true, WarningSlideSprite::TYPE_RIGHT, 0);
    still.update();
    EXPECT_DOUBLE_EQ(still.mvx(), 0);
}

TEST_F(AppearRaidBossStateTest, TheEncounterCaptionStandsClearOfTheCutInAndAboveTheName)
{
    // The panel's top is 640 - 50 - 298 = 292; the caption's own place is 110 px down, at 402.
    struct Case {
        int cutinHeight;
        double captionTop;
    };
    // The expected tops fit the larger of 402 and 320 + height / 2, the lower edge of a picture
    // centred on a 640 px screen: 100 gives 370, so 402 holds; 164 gives exactly 402; 200 gives
    // 420 and pushes the caption down.
    for (const Case& c : {Case{100, 402}, Case{164, 402}, Case{200, 420}}) {
        SCOPED_TRACE(c.cutinHeight);
        rig.assets->sizes["cutin/400"] = {480, c.cutinHeight};
        rig.assets->sizes["locale/txt_raidbossencounter"] = {160, 48};
        auto state = open(0, false);
        ASSERT_GE(rig.until([&] { return state->panel() != nullptr; }), 0);
        EXPECT_DOUBLE_EQ(state->encounterCaptionTop(), c.captionTop);
        EXPECT_GE(state->encounterCaptionTop(), state->cutin()->bottom());
        // Each round removes its dialog and runs a frame, so the next open() loads the picture
        // with the new size.
        Zo::popState();
        rig.frame();
    }
    // A cut-in as tall as the screen cannot be cleared: the caption stops above the boss's name.
    rig.assets->sizes["cutin/400"] = {480, 640};
    auto state = open(0, false);
    ASSERT_GE(rig.until([&] { return state->panel() != nullptr; }), 0);
    // The limit is 557, so a caption 48 px high may start no lower than 509, although the picture
    // reaches further down.
    EXPECT_LE(state->encounterCaptionTop() + 48, 640 - 50 - 33);
}

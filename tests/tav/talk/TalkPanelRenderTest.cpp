// The talk's over-curtain on the GPU: drawn in the fore layer, it covers everything the talk
// screen built in the back layer, while the next line's text, drawn in both passes, stays readable.
#include "support/TalkRig.h"

#include "tav/talk/TalkEventPanel.h"

#include "tav/data/GameSetting.h"
#include "tav/data/compati/GameDef.h"

#include <gtest/gtest.h>

using strelltest::Rgba;
using strelltest::TalkRig;
using strelltest::UiRenderRig;
using tav::TalkDef;
using zokr::Zo;

namespace {

bool bright(const Rgba& p) { return p.r > 200 && p.g > 200 && p.b > 200; }

int brightIn(const std::vector<uint8_t>& shot, int x0, int y0, int x1, int y1)
{
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            count += bright(UiRenderRig::at(shot, x, y)) ? 1 : 0;
    return count;
}

} // namespace

TEST(TalkPanelRender, TheOverCurtainBlackensTheBackLayerAndLeavesTheTextReadable)
{
    UiRenderRig render;
    strelltest::TalkFiles files;
    files.picture("rsrc/field/bg1.png", 1200, 680, 0xFFC00000);
    auto settings = std::make_shared<tav::GameDef>();
    auto talk = TalkRig::makeTalk();
    talk->defaultBackground = "bg1";
    talk->sentences->push_back(TalkRig::line(0, "", TalkDef::EVENT_FADE_IN_OVER_CURTAIN, 0));
    talk->sentences->push_back(TalkRig::line(0, "MMMMMMMM", TalkDef::EVENT_NARRATION, 60000));
    settings->talkTable.set(1, talk);
    tav::GameSetting::def = settings;

    // As the talk screen builds it: everything in the back layer.
    Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_BACK;
    auto panel = std::make_shared<tav::TalkEventPanel>(1);
    for (int i = 0; i < 200 && !panel->isLoaded(); ++i)
        render.step();
    ASSERT_TRUE(panel->isLoaded());
    // The stage's white page lies in the fore layer, over everything the talk draws.
    for (const auto& member : render.screen->members())
        member->visible = false;
    render.screen->add(panel);
    panel->startDemo({});
    render.step();
    const auto before = render.shot();
    const Rgba red = UiRenderRig::at(before, 40, 40);
    EXPECT_GT(red.r, 150);
    EXPECT_LT(red.g, 40) << "the background shows before the curtain";

    for (int i = 0; i < 120; ++i)
        render.step();
    ASSERT_EQ(panel->currentSentence(), 1);
    const auto after = render.shot();
    for (const auto& [x, y] : {std::pair{40, 40}, std::pair{1100, 600}, std::pair{568, 100}}) {
        const Rgba p = UiRenderRig::at(after, x, y);
        EXPECT_LT(p.r + p.g + p.b, 30) << x << "," << y;
    }
    // The narration stands in the middle band, white with its glow, on the black.
    EXPECT_GT(brightIn(after, 136, 180, 998, 300), 100);
    EXPECT_EQ(brightIn(before, 136, 180, 998, 300), 0);
    Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_FORE;
}

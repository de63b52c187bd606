/*
 * Checks the chain that leads a result screen through its phases up to the final tap. Each step
 * gets a continuation and the next step starts only when that is called, at once or through a
 * timer. The chain and its timers hang on the life of a screen, so the fixture starts the screen
 * before it builds the chain.
 */
#include "platform/app/CanvasSize.h"
#include "support/UiRig.h"

#include "tav/battle/result/ResultPhaseChain.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ZoTextLabel.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

using tav::ResultPhaseChain;

namespace {

struct ResultPhaseChainTest : ::testing::Test {
    strelltest::UiRig rig;
    std::unique_ptr<ResultPhaseChain> chain;

    ResultPhaseChainTest()
    {
        rig.startScreen();
        tav::CommonUIDesc::init();
        chain = std::make_unique<ResultPhaseChain>(rig.screen->life());
    }
    void press()
    {
        strelltest::UiRig::pointerDown(500, 500);
        rig.frame();
        // The tap is polled while the pointer is still down, after a frame has taken in the press;
        // the release then readies the pointer for another press.
        chain->pollTap();
        strelltest::UiRig::pointerUp(500, 500);
        rig.frame();
    }
};

} // namespace

TEST_F(ResultPhaseChainTest, StepsRunInOrderAndEachContinuationWorksOnce)
{
    ResultPhaseChain::Next kept;
    chain->then("a", [&](const auto& next) { kept = next; })
        .then("b", [&](const auto& next) { chain->after(100, next); })
        .then("c", [](const auto&) {});
    chain->start();
    EXPECT_EQ(chain->reached(), (std::vector<std::string>{"a"}));
    kept();
    // A second call of the same continuation is ignored, so "b" is not entered twice.
    kept();
    EXPECT_EQ(chain->reached(), (std::vector<std::string>{"a", "b"}));
    // Step "b" waits 100 ms: after 80 "c" has not begun, after 80 + 40 = 120 it has.
    rig.runFor(80);
    EXPECT_EQ(chain->reached().size(), 2u);
    rig.runFor(40);
    EXPECT_EQ(chain->reached(), (std::vector<std::string>{"a", "b", "c"}));
    chain->start();
    EXPECT_EQ(chain->reached().size(), 3u);
}

TEST_F(ResultPhaseChainTest, TapsCountOnlyFromThePromptAndOnce)
{
    int taps = 0;
    // A press before the prompt is not stored up for it.
    press();
    EXPECT_FALSE(chain->tap());
    chain->showTapLabel(*rig.screen, [&] { ++taps; });
    ASSERT_TRUE(chain->tapLabel());
    EXPECT_DOUBLE_EQ(chain->tapLabel()->y + chain->tapLabel()->height, plat::CanvasSize::height - 20);
    EXPECT_EQ(chain->tapLabel()->getText(), "?battle.reward.please.tap");
    press();
    press();
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(chain->tapEnabled());
}

TEST_F(ResultPhaseChainTest, NothingRunsOnceTheScreenIsGone)
{
    auto screen = std::make_shared<strelltest::ProbeState>("gone", rig.trace);
    ResultPhaseChain own(screen->life());
    int ran = 0;
    own.then("a", [&](const auto&) { own.after(50, [&ran] { ++ran; }); });
    own.start();
    // The screen goes before the 50 ms are over, and the 100 ms run afterwards would have fired
    // the timer.
    screen->dispose();
    rig.runFor(100);
    EXPECT_EQ(ran, 0);
}

// The battle's outro demo: shutters closing to the letterbox, the speakers' single-leg entrance,
// the talk at 1,300 ms, the skip before it, the exit, and an outro that a lost battle never shows.
#include "support/TalkRig.h"

#include "tav/talk/OutroPanel.h"

#include "tav/ui/ButtonBase.h"

#include "zokr/ZoSprite.h"

#include "platform/app/CanvasSize.h"
#include "platform/audio/SoundManager.h"

#include <gtest/gtest.h>

using strelltest::TalkRig;
using tav::OutroPanel;
using Slot = tav::TalkPanel::Slot;
using zokr::Zo;

namespace {

// The fallback for the right side when the talk names no speaker there.
constexpr int32_t LEADER = 10;

std::shared_ptr<tav::TalkDef> outroTalk(int32_t left, int32_t right)
{
    auto talk = TalkRig::makeTalk(left, right);
    talk->sentences->push_back(TalkRig::line(2, "We did it"));
    talk->sentences->push_back(TalkRig::line(1, "Next time"));
    return talk;
}

// Unlike the intro's helper, this one only loads the panel on construction. The speakers can then
// be checked before start() sets the panel up, pushes it and begins the demo.
struct Outro {
    TalkRig& rig;
    std::shared_ptr<OutroPanel> panel;
    bool talked = false;
    uint32_t talkedAt = 0;
    uint32_t startedAt = 0;
    // Stays -1 until runTo() has seen the first line.
    int firstSentenceAt = -1;

    Outro(TalkRig& r, std::shared_ptr<tav::TalkDef> talk)
        : rig(r)
        , panel(std::make_shared<OutroPanel>(std::make_shared<tav::ZoneDef>(), std::make_shared<tav::CampaignDef>(),
                                             std::move(talk), LEADER))
    {
        EXPECT_TRUE(rig.frameUntil([&] { return panel->isLoaded(); }));
    }
    void start()
    {
        panel->setup();
        Zo::pushState(panel);
        // Zero for the times below. It is read before startDemo so that the callback has it, and
        // runTo() measures from it too, so start() has to come first.
        startedAt = Zo::now;
        panel->startDemo([this] {
            talked = true;
            talkedAt = Zo::now - startedAt;
        });
    }
    void runTo(uint32_t ms)
    {
        while (Zo::now - startedAt + 16 <= ms) {
            rig.frame();
            // Looked at after each frame and kept once set, so it is exact to one frame. Frames
            // run by the rig directly are not watched.
            if (firstSentenceAt < 0 && panel->currentSentence() == 0)
                firstSentenceAt = int(Zo::now - startedAt);
        }
    }
};

void prepare(TalkRig& rig)
{
    rig.robo(10);
    // The only robo with an offset. The test expects its standing and its final place without
    // these 30 px.
    rig.robo(20).cutinOffsetX = 30;
    rig.robo(200);
}

} // namespace

TEST(OutroPanel, TheShuttersCloseTheSpeakersEnterAndTheTalkBeginsAt1300)
{
    TalkRig rig;
    prepare(rig);
    Outro outro(rig, outroTalk(200, 20));
    EXPECT_EQ(outro.panel->rightRoboId(), 20);
    EXPECT_EQ(outro.panel->roboSprite(Slot::Right)->y, 20);
    outro.start();
    // No frame has run yet: the top shutter's lower edge lies on the canvas edge, so the picture
    // is still open.
    EXPECT_EQ(outro.panel->demoShutterTop()->y + outro.panel->demoShutterTop()->height, 0);
    outro.runTo(300);
    EXPECT_NEAR(outro.panel->demoShutterTop()->y + outro.panel->demoShutterTop()->height, 101, 1);
    EXPECT_NEAR(outro.panel->demoShutterBottom()->y, 436, 1);
    outro.runTo(1290);
    // At 1290 ms both speakers stand in place and no line has come yet; the next run, to 1400,
    // must find the first one at about 1300.
    EXPECT_EQ(outro.firstSentenceAt, -1);
    EXPECT_NEAR(outro.panel->roboSprite(Slot::Right)->x, plat::CanvasSize::width - 400, 1);
    EXPECT_NEAR(outro.panel->roboSprite(Slot::Left)->x, -TalkRig::CUTIN_WIDTH + 400, 1);
    outro.runTo(1400);
    EXPECT_NEAR(outro.firstSentenceAt, 1300, 20);

    // One push need not end the talk, so the button is pushed until the callback has come, six
    // times at most for the two lines.
    for (int i = 0; i < 6 && !outro.talked; ++i)
        outro.panel->getSkipButton()->processPush();
    ASSERT_TRUE(rig.frameUntil([&] { return outro.talked; }, 3000));
    bool finished = false;
    const uint32_t from = Zo::now;
    // Only asked once the talk has called back; the exit is timed from this call.
    outro.panel->finishDemo([&] { finished = true; });
    ASSERT_TRUE(rig.frameUntil([&] { return finished; }, 1000));
    EXPECT_NEAR(double(Zo::now - from), 500, 20);
    // The exits take no account of the cut-in offsets.
    EXPECT_NEAR(outro.panel->roboSprite(Slot::Right)->x, plat::CanvasSize::width, 1);
    EXPECT_NEAR(outro.panel->roboSprite(Slot::Left)->x, -TalkRig::CUTIN_WIDTH, 1);
}

TEST(OutroPanel, ASkipBeforeTheTalkCallsBackAt1300WithoutALineAndWithoutALeftSpeaker)
{
    TalkRig rig;
    prepare(rig);
    // The talk keeps its two lines but names nobody. The right side falls back to the leader, the
    // left stays empty.
    Outro outro(rig, outroTalk(-1, -1));
    EXPECT_EQ(outro.panel->rightRoboId(), LEADER) << "the deck's leader speaks for the player";
    EXPECT_FALSE(outro.panel->roboDef(Slot::Left));
    outro.start();
    outro.runTo(400);
    outro.panel->getSkipButton()->processPush();
    ASSERT_TRUE(rig.frameUntil([&] { return outro.talked; }, 3000));
    // The skip came at 400 ms, yet the callback keeps to the time at which the talk would have
    // begun.
    EXPECT_NEAR(outro.talkedAt, 1300, 20);
    EXPECT_FALSE(outro.panel->getTextLabel());
}

TEST(OutroPanel, ALostBattleDisposesTheOutroUnshownAndItsLateLoadsChangeNothing)
{
    TalkRig rig;
    prepare(rig);
    auto panel = std::make_shared<OutroPanel>(std::make_shared<tav::ZoneDef>(), std::make_shared<tav::CampaignDef>(),
                                              outroTalk(200, 20), LEADER);
    // Loads must still be pending here, or the dispose below would not come before them and the
    // test would prove nothing.
    ASSERT_GT(panel->loadCountdownValue(), 0);
    // Forgets earlier sound calls, so that the checks below see only those made after the dispose.
    rig.audio->clearCalls();
    // The battle screen goes, and the outro with it, before the loads are in.
    panel->dispose();
    // Gives the pending loads time to arrive at the disposed panel.
    rig.runFor(500);
    EXPECT_EQ(panel->length(), 0u);
    EXPECT_FALSE(panel->getTextLabel());
    EXPECT_EQ(panel->currentSentence(), -1);
    EXPECT_TRUE(rig.audio->callsOf("play").empty());
    EXPECT_TRUE(rig.audio->callsOf("setMusicVolume").empty());
    // The outro was never pushed, and a late load must not add it to the states.
    EXPECT_EQ(zokr::Zo::states().size(), 1u);
}

// The stand-alone talk screen: the back key and the skip, talks that cannot be skipped, the main
// speakers as the screen shows them first, and the drawing layer it leaves for the next screen.
#include "support/TalkRig.h"

#include "tav/talk/TalkEventPanel.h"
#include "tav/talk/TalkEventState.h"

#include "tav/common/RsrcManager.h"
#include "tav/ui/ButtonBase.h"

#include "zokr/ZoSprite.h"

#include "platform/app/AppEvent.h"
#include "platform/app/CanvasSize.h"

#include <gtest/gtest.h>

using strelltest::TalkRig;
using tav::TalkDef;
using tav::TalkEventState;
using Slot = tav::TalkPanel::Slot;
using zokr::Zo;

namespace {

// The id each screen is asked to play. twoLines() puts a talk under it; without that call the id
// leads nowhere.
constexpr int32_t TALK = 1;

// Builds the screen, waits for its loads, pushes it and records how it calls back. Whatever a test
// wants to change in the talk or the pictures has to be done before this is constructed.
struct Screen {
    TalkRig& rig;
    std::shared_ptr<TalkEventState> state;
    int callbacks = 0;
    uint32_t calledAt = 0;
    uint32_t createdAt = 0;
    // Read inside the callback, since that is where the next screen would be built. -1 means the
    // callback has not run.
    int32_t layerInCallback = -1;

    explicit Screen(TalkRig& r)
        : rig(r)
    {
        // The callback keeps a pointer to this Screen, so it must stay where it is while frames
        // run.
        state = std::make_shared<TalkEventState>(tav::TalkEventArguments{TALK, [this] {
            ++callbacks;
            calledAt = Zo::now;
            layerInCallback = Zo::defaultDrawingLayer;
        }});
        EXPECT_TRUE(rig.frameUntil([&] { return state->isLoaded(); }));
        Zo::pushState(state);
        // Times are measured from the push, so loading does not count.
        createdAt = Zo::now;
    }
    // A whole press, down and up.
    static void backKey()
    {
        Zo::handleEvent(plat::AppEvent::key(plat::AppEventType::KeyDown, plat::AppEvent::KEY_BACK));
        Zo::handleEvent(plat::AppEvent::key(plat::AppEventType::KeyUp, plat::AppEvent::KEY_BACK));
    }
};

// Returns the rig's own talk, so a test can still alter it before the screen is built.
TalkDef& twoLines(TalkRig& rig)
{
    rig.robo(10);
    rig.robo(210);
    TalkDef& talk = rig.talk(TALK);
    talk.speakerRightId = 10;
    talk.speakerLeftId = 210;
    talk.sentences->push_back(TalkRig::line(2, "first"));
    talk.sentences->push_back(TalkRig::line(1, "second"));
    return talk;
}

} // namespace

TEST(TalkEventState, TheBackKeyRightAfterTheScreenOpensSkipsEveryLineAndCallsBackLater)
{
    TalkRig rig;
    twoLines(rig);
    Screen screen(rig);
    rig.frame();
    Screen::backKey();
    // Still ahead of the 200 ms at which the talk would begin, so no line can be showing.
    rig.runFor(100);
    EXPECT_FALSE(screen.state->panel()->getTextLabel());
    ASSERT_TRUE(rig.frameUntil([&] { return screen.callbacks > 0; }, 1000));
    // The talk would have begun 200 ms after the screen opened; it ends there, and the screen
    // calls back 200 ms after that.
    EXPECT_NEAR(double(screen.calledAt - screen.createdAt), 400, 40);
    EXPECT_FALSE(screen.state->panel()->getTextLabel());
    // Waits on to show that the callback does not come a second time.
    rig.runFor(500);
    EXPECT_EQ(screen.callbacks, 1);
}

TEST(TalkEventState, AFirstClearOnlyTalkHasNoSkipAndTheBackKeyDoesNothing)
{
    TalkRig rig;
    // Set before the screen exists, as the skip button is checked right after its construction.
    twoLines(rig).firstClearOnly = true;
    Screen screen(rig);
    EXPECT_FALSE(screen.state->panel()->getSkipButton());
    // Past the 200 ms start, so the first line is up when the back key comes and has to stay up.
    rig.runFor(300);
    Screen::backKey();
    rig.runFor(100);
    EXPECT_EQ(screen.state->panel()->currentSentence(), 0);
    EXPECT_FALSE(screen.state->panel()->isSkipRequested());
    EXPECT_EQ(screen.callbacks, 0);
}

TEST(TalkEventState, TheLeftSpeakerWaitsMirroredInItsOpponentColoursTheRightInItsOwn)
{
    TalkRig rig;
    twoLines(rig);
    // Both pictures are plain opaque red, so a change of colour can be read from a single pixel.
    rig.picture("rsrc/robo/cutin210.png", TalkRig::CUTIN_WIDTH, TalkRig::CUTIN_HEIGHT, 0xFFFF0000);
    rig.picture("rsrc/robo/cutin10.png", TalkRig::CUTIN_WIDTH, TalkRig::CUTIN_HEIGHT, 0xFFFF0000);
    Screen screen(rig);
    const auto& panel = *screen.state->panel();
    const auto& left = *panel.roboSprite(Slot::Left);
    const auto& right = *panel.roboSprite(Slot::Right);
    // A negative x scale mirrors the sprite. Both speakers wait just outside the canvas, each on
    // its own side.
    EXPECT_LT(left.scale.x, 0);
    EXPECT_GT(right.scale.x, 0);
    EXPECT_EQ(left.x, -TalkRig::CUTIN_WIDTH);
    EXPECT_EQ(right.x, plat::CanvasSize::width);
    // A robo without its own tint gets the channel swap: red is drawn blue.
    const auto entry = tav::RsrcManager::getInstance().entryOf("rsrc/robo/cutin210.png");
    ASSERT_TRUE(entry && entry->variant(0));
    EXPECT_EQ(entry->variant(0)->getPixel32(5, 5), 0xFF0000FFu);
    // The right speaker has no recoloured variant, as it is drawn in its own colours.
    EXPECT_FALSE(tav::RsrcManager::getInstance().entryOf("rsrc/robo/cutin10.png")->variant(0));
}

TEST(TalkEventState, TheTalkIsBuiltOnTheBackLayerAndTheNextScreenOnTheLayerBefore)
{
    TalkRig rig;
    twoLines(rig);
    // The starting point for the test: the screen has to change this layer and put it back by the
    // time it calls back.
    ASSERT_EQ(Zo::defaultDrawingLayer, Zo::DRAWINGLAYER_FORE);
    Screen screen(rig);
    EXPECT_EQ(Zo::defaultDrawingLayer, Zo::DRAWINGLAYER_BACK);
    // Lets the talk begin, so the label made with the first line is checked as well as the sprites
    // made earlier.
    rig.runFor(300);
    ASSERT_TRUE(screen.state->panel()->getTextLabel());
    EXPECT_EQ(screen.state->panel()->roboSprite(Slot::Right)->drawingLayer, Zo::DRAWINGLAYER_BACK);
    EXPECT_EQ(screen.state->panel()->nameLabel(Slot::Right)->drawingLayer, Zo::DRAWINGLAYER_BACK);
    screen.state->panel()->getSkipButton()->processPush();
    ASSERT_TRUE(rig.frameUntil([&] { return screen.callbacks > 0; }, 2000));
    EXPECT_EQ(screen.layerInCallback, Zo::DRAWINGLAYER_FORE);
}

TEST(TalkEventState, ATalkIdWithoutATalkCallsBackAsAnEndedTalk)
{
    TalkRig rig;
    // No talk is registered here. The screen still loads and keeps the timing of a skipped talk,
    // 200 ms to the start and 200 ms to the callback, so its caller goes on as usual.
    Screen screen(rig);
    ASSERT_TRUE(rig.frameUntil([&] { return screen.callbacks > 0; }, 1000));
    EXPECT_NEAR(double(screen.calledAt - screen.createdAt), 400, 40);
}

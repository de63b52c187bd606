/*
 * Follows ZoUtil's screen changes through game time. A request locks the mouse, waits behind the
 * dialog while the target state loads, then fades to black, changes the state and fades back in.
 * All of this advances with the frames, so a test makes its request, runs frames of 10 ms and
 * reads the camera's overlay, the lock, the state on top and the calls the fake dialog recorded.
 * ZoUtil gets the dialog and the texts through install, and it is reset around each test together
 * with RsrcManager.
 */
#include "platform/app/CanvasSize.h"
#include "tav/common/BlankSwitchState.h"
#include "tav/common/RsrcManager.h"
#include "tav/common/ZoUtil.h"

#include "support/ZoRig.h"
#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/ZoStateFactory.h"
#include "zokr/camera/ZoCamera.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tav;
using zokr::Zo;

namespace {

// The loading dialog as the switching service sees it; every call lands in a trace.
struct FakeDialog : SwitchDialog {
    std::vector<std::string> calls;
    bool opened = false;
    // Stays at -1 until a message dialog has been shown, which is how tests tell that no question
    // was asked.
    int kind = -1;
    std::string message;
    // Kept instead of called, so the test decides when the player answers and with what.
    std::function<void(int)> answer;

    bool isOpened() const override { return opened; }
    void open(bool useCurtain, bool useLoading) override
    {
        calls.push_back(std::string("open ") + (useCurtain ? "curtain" : "plain") + (useLoading ? " icon" : ""));
        opened = true;
    }
    void close() override
    {
        calls.push_back("close");
        opened = false;
    }
    void showLoadingIcon() override { calls.push_back("icon"); }
    void showMessageDialog(int k, const std::string& text, std::function<void(int)> callback) override
    {
        calls.push_back("message " + std::to_string(k));
        opened = true;
        kind = k;
        message = text;
        answer = std::move(callback);
    }
};

// A probe whose load the test finishes.
struct Screen : strelltest::ProbeState {
    using ProbeState::ProbeState;
    bool loaded = true;
    // Setting loaded to false holds a screen back; setting it to true does not overrule the base
    // class, which must be loaded as well.
    bool isLoaded() const override { return loaded && ZoState::isLoaded(); }
};

struct ZoUtilTest : ::testing::Test {
    strelltest::ZoRig rig;
    std::shared_ptr<std::vector<std::string>> trace = std::make_shared<std::vector<std::string>>();
    // Made by screen(), which reads trace, so trace has to be declared above it.
    std::shared_ptr<Screen> first = screen("first");
    std::shared_ptr<FakeDialog> dialog = std::make_shared<FakeDialog>();
    // Counts the factory's calls; two waits in a row must still need one dialog.
    int dialogsMade = 0;

    ZoUtilTest()
    {
        ZoUtil::resetForTests();
        RsrcManager::resetForTests();
        ZoUtil::install({[this] {
                             ++dialogsMade;
                             return dialog;
                         },
                         [](const std::string& key) { return "text of " + key; }});
        rig.start(first);
        // The first frame carries no game time.
        rig.frameAt(1000);
        rig.frameAt(1010);
    }
    ~ZoUtilTest() override
    {
        ZoUtil::resetForTests();
        RsrcManager::resetForTests();
    }

    std::shared_ptr<Screen> screen(const std::string& name, bool loaded = true)
    {
        auto s = std::make_shared<Screen>(name, trace);
        s->loaded = loaded;
        return s;
    }
    // Frames of 10 ms until `ms` of game time have passed.
    void run(uint32_t ms)
    {
        for (uint32_t t = 0; t < ms; t += 10)
            rig.frameAfter(10);
    }
    // 0 leaves the picture clear and 1 covers it fully in black.
    static double overlay() { return Zo::camera()->sprite->colorComponent.alpha; }
    static bool locked() { return Zo::isMouseDownDisabled(); }
    std::shared_ptr<zokr::ZoState> top() const { return Zo::state(); }
};

} // namespace

TEST_F(ZoUtilTest, ALoadedScreenFadesOutSwitchesAtHalfASecondAndFadesIn)
{
    auto next = screen("next");
    ZoUtil::switchState(next);
    // Checked before a frame has run: the lock is taken in the call itself.
    EXPECT_TRUE(locked());
    struct Moment {
        uint32_t at;
        double alpha;
        const char* top;
    };
    // Game ms since the call: nothing changes for 200 ms, black from 400 to 500, the new screen
    // fully shown at 700.
    const Moment timeline[] = {{100, 0, "first"}, {200, 0, "first"}, {300, 0.5, "first"}, {400, 1, "first"},
                               {490, 1, "first"},  {500, 1, "next"},  {600, 0.5, "next"},  {700, 0, "next"}};
    uint32_t elapsed = 0;
    for (const Moment& m : timeline) {
        // The table holds times since the call, so only the difference to the last entry is run.
        // The entries at 490 and 500 pin the change of state to a single frame.
        run(m.at - elapsed);
        elapsed = m.at;
        // The fade covers 200 ms, so one frame of 10 ms moves the alpha by 0.05; the tolerance
        // allows for one such step.
        EXPECT_NEAR(overlay(), m.alpha, 0.06) << "at " << m.at;
        EXPECT_EQ(std::dynamic_pointer_cast<Screen>(top())->name, m.top) << "at " << m.at;
    }
    EXPECT_FALSE(locked());
    EXPECT_TRUE(dialog->calls.empty());
}

TEST_F(ZoUtilTest, AWaitShowsTheDialogAndTheTimelineStarts80msAfterTheStateLoads)
{
    struct Case {
        bool useLoading;
        bool useFade;
        const char* open;
    };
    for (const Case c : {Case{true, true, "open curtain icon"}, Case{false, false, "open curtain"}}) {
        dialog->calls.clear();
        auto next = screen("next", false);
        ZoUtil::switchState(next, true, c.useLoading, c.useFade);
        // Thirty frames of waiting must open the dialog once, not once a frame.
        run(300);
        ASSERT_EQ(dialog->calls, std::vector<std::string>{c.open});
        // Switched on by hand, because its being switched off marks the moment the timeline
        // starts.
        RsrcManager::getInstance().setPreloadMode(true);
        next->loaded = true;
        run(10);
        EXPECT_EQ(dialog->calls.back(), "close");
        // The 80 ms count from the frame that noticed the load and closed the dialog: the mode is
        // still on after 10 + 70 ms and off one frame later.
        run(70);
        EXPECT_TRUE(RsrcManager::getInstance().preloadMode());
        run(10);
        EXPECT_FALSE(RsrcManager::getInstance().preloadMode());
        run(400);
        // Without the fade the same timeline runs, but the overlay stays clear; the state still
        // changes 100 ms later.
        EXPECT_NEAR(overlay(), c.useFade ? 1 : 0, 0.06);
        EXPECT_NE(top(), next);
        run(100);
        EXPECT_EQ(top(), next);
        run(200);
    }
    EXPECT_EQ(dialogsMade, 1);
}

TEST_F(ZoUtilTest, ASecondSwitchTakesOverAndItsTimeLimitHolds)
{
    auto slow = screen("slow", false);
    auto later = screen("later", false);
    ZoUtil::switchState(slow);
    run(10000);
    ZoUtil::switchState(later);
    run(25000);
    // 35 s after the first request: the first one's limit has passed, the second's has not.
    EXPECT_EQ(dialog->kind, -1);
    // The replaced request must stay dead: its screen finishing now neither opens nor restarts
    // anything.
    slow->loaded = true;
    run(1000);
    EXPECT_EQ(dialog->kind, -1);
    EXPECT_EQ(top(), first);
    // The second request has now waited 25 + 1 + 5 = 31 s, past its own limit of 30 s.
    run(5000);
    EXPECT_EQ(dialog->kind, SwitchDialog::TYPE_CONNECTION_ERROR_DOWNLOAD);
    EXPECT_EQ(dialog->message, "text of message.connection.error.download");
}

TEST_F(ZoUtilTest, TheTimeOutAsksAndEachAnswerDoesItsPart)
{
    auto title = screen("title");
    zokr::ZoStateFactory::registerState(ZoUtil::TITLE_STATE, [&] { return title; });
    for (int answer : {0, 1}) {
        dialog->calls.clear();
        dialog->kind = -1;
        auto next = screen("next", false);
        // Opened without the loading icon, so the icon seen after answer 0 must come from that
        // answer.
        ZoUtil::switchState(next, true, false);
        // 29990 ms and then 20 more enclose the limit of 30 s from both sides.
        run(29990);
        EXPECT_EQ(dialog->kind, -1);
        run(20);
        ASSERT_EQ(dialog->kind, SwitchDialog::TYPE_CONNECTION_ERROR_DOWNLOAD);
        // The lock is released while the question shows, since the player has to be able to press
        // an answer.
        EXPECT_FALSE(locked());
        const size_t callsAtQuestion = dialog->calls.size();
        run(1000);
        EXPECT_EQ(dialog->calls.size(), callsAtQuestion) << "polling pauses while the question shows";

        RsrcManager::getInstance().setPreloadMode(true);
        dialog->answer(answer);
        // Answer 0 goes on waiting for the same screen with the lock taken again. The other answer
        // closes the dialog, ends preload mode and leads to the title.
        if (answer == 0) {
            EXPECT_EQ(dialog->calls.back(), "icon");
            EXPECT_TRUE(locked());
            next->loaded = true;
            run(1000);
            EXPECT_EQ(top(), next);
            continue;
        }
        EXPECT_EQ(dialog->calls.back(), "close");
        EXPECT_FALSE(RsrcManager::getInstance().preloadMode());
        run(1000);
        EXPECT_EQ(top(), title);
    }
}

TEST_F(ZoUtilTest, AWaitLongerThanTheLimitInTheBackgroundAsksAtTheNextPoll)
{
    ZoUtil::switchState(screen("next", false));
    run(1000);
    Zo::focusLost();
    // The clock moves 45 s without a frame. Regaining focus does not ask by itself; the frames
    // after it find that 1 + 45 s exceed the limit.
    rig.clock.advance(45000);
    Zo::focusGained();
    EXPECT_EQ(dialog->kind, -1);
    rig.frameAfter(10);
    rig.frameAfter(10);
    EXPECT_EQ(dialog->kind, SwitchDialog::TYPE_CONNECTION_ERROR_DOWNLOAD);
}

TEST_F(ZoUtilTest, GivingUpWithoutATitleScreenLeavesALogLine)
{
    ZoUtil::switchState(screen("next", false));
    run(30010);
    // No title state is registered here, so giving up has nowhere to go: the missing name is
    // logged and the old screen stays.
    dialog->answer(1);
    EXPECT_TRUE(rig.logged("no state class \"TitleGameState\""));
    EXPECT_EQ(top(), first);
}

TEST_F(ZoUtilTest, PushingALoadedStateIsImmediate)
{
    auto box = screen("box");
    ZoUtil::pushState(box);
    // No frame has run since the request, so the push happened within the call.
    EXPECT_EQ(top(), box);
    EXPECT_FALSE(locked());
    EXPECT_TRUE(dialog->calls.empty());
}

TEST_F(ZoUtilTest, PushingWaitsWithoutLimitAndPushes80msAfterTheStateLoads)
{
    auto box = screen("box", false);
    ZoUtil::pushState(box);
    // Twice the limit that applies to a switch, and still no question.
    run(60000);
    EXPECT_EQ(dialog->calls, std::vector<std::string>{"open curtain icon"});
    EXPECT_EQ(dialog->kind, -1);
    // The lock is taken again every frame, so it never grows stale.
    EXPECT_TRUE(locked());
    box->loaded = true;
    run(10);
    EXPECT_EQ(dialog->calls.back(), "close");
    EXPECT_NE(top(), box);
    // The load was noticed in the frame before, and the push follows 80 ms after that.
    run(80);
    EXPECT_EQ(top(), box);
    EXPECT_FALSE(locked());
}

TEST_F(ZoUtilTest, PoppingFadesRunsTheCallbackAt400AndPopsAt500)
{
    for (bool withCallback : {true, false}) {
        auto box = screen("box");
        // Pushed past the service, so that there is something to pop; each round ends on the first
        // screen again, ready for the next.
        Zo::pushState(box);
        int calledAt = -1;
        uint32_t start = Zo::now;
        if (withCallback)
            ZoUtil::popState([&] { calledAt = int(Zo::now - start); });
        else
            ZoUtil::popState();
        EXPECT_TRUE(locked());
        run(390);
        EXPECT_EQ(calledAt, -1);
        // At 390 ms the fade that began at 200 stands at 190 / 200 = 0.95.
        EXPECT_GT(overlay(), 0.9);
        run(10);
        EXPECT_EQ(calledAt, withCallback ? 400 : -1);
        run(90);
        EXPECT_EQ(top(), box);
        run(10);
        EXPECT_EQ(top(), first);
        // The lock ends with the pop, although the fade back in takes another 200 ms.
        EXPECT_FALSE(locked());
        run(200);
        EXPECT_NEAR(overlay(), 0, 0.06);
    }
}

TEST_F(ZoUtilTest, TheBlankStepShowsTheOldScreenWithoutAFadeThenFadesIntoTheNext)
{
    // Not loaded, so the blank step stays on top long enough to be examined.
    auto next = screen("next", false);
    plat::Bitmap still(plat::CanvasSize::width, plat::CanvasSize::height, 0xFF336699);
    ZoUtil::switchStatePathBlank(next, still);
    double darkest = 0;
    std::shared_ptr<BlankSwitchState> blank;
    // Stops at the first frame with the blank state on top and remembers the darkest overlay up to
    // then; a fade on the way there would have come close to 1.
    for (int i = 0; i < 60 && !blank; ++i) {
        run(10);
        darkest = std::max(darkest, overlay());
        blank = std::dynamic_pointer_cast<BlankSwitchState>(top());
    }
    ASSERT_TRUE(blank);
    EXPECT_LT(darkest, 0.01);
    ASSERT_EQ(blank->length(), 1u);
    auto picture = std::dynamic_pointer_cast<zokr::ZoSprite>(blank->members()[0]);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->drawingLayer, Zo::DRAWINGLAYER_FORE);
    EXPECT_DOUBLE_EQ(picture->width, plat::CanvasSize::width);
    // By now the state has given up the bitmap, and the picture sprite is what shows it.
    EXPECT_FALSE(blank->holdsScreenshot());

    next->loaded = true;
    // 10 ms to notice the load, 80 ms of delay and 400 ms to full black make 490.
    run(490);
    EXPECT_NEAR(overlay(), 1, 0.06) << "the step into the next screen fades";
    run(150);
    EXPECT_EQ(top(), next);
}

TEST_F(ZoUtilTest, TheSwitchToTheBlankStepWaitsForQueuedWork)
{
    auto next = screen("next");
    int queued = 3;
    std::function<void()> work = [&] {
        // Queues itself again until it has run three times, so the queue is still busy after the
        // first frame.
        if (--queued > 0)
            Zo::sequenceCallback(work);
    };
    Zo::sequenceCallback(work);
    ZoUtil::switchStatePathBlank(next, plat::Bitmap(8, 8, 0xFFFFFFFF));
    run(10);
    // The next screen was loaded from the start, so the dialog is open because of the queued work
    // alone.
    EXPECT_EQ(dialog->calls, std::vector<std::string>{"open curtain icon"});
    run(2000);
    EXPECT_EQ(queued, 0);
    EXPECT_EQ(top(), next);
}

TEST_F(ZoUtilTest, AFailureOnItsWayToTheTitleHoldsBackEveryOtherScreenAndDialogUntilTheTitle)
{
    auto title = screen("title");
    zokr::ZoStateFactory::registerState(ZoUtil::TITLE_STATE, [&] { return title; });
    // A screen change already committed and one still waiting when the failure shows.
    auto committed = screen("result");
    ZoUtil::switchState(committed);
    // 300 ms into the change the screen is half black, and the state would be replaced at 500.
    run(300);
    auto waiting = screen("slow", false);
    auto failure = screen("failure");
    ZoUtil::pushState(failure);
    // Holding drops the switch under way, clears its overlay and frees the mouse. The return value
    // tells whether this failure became the one that is held.
    ASSERT_TRUE(ZoUtil::holdForTitle(failure));
    EXPECT_FALSE(ZoUtil::holdForTitle(screen("second failure"))) << "one failure at a time";
    EXPECT_FALSE(locked()) << "the failure's dialog takes its answer";
    run(400);
    EXPECT_EQ(top(), failure);
    EXPECT_EQ(overlay(), 0) << "the dropped switch leaves no black screen";

    ZoUtil::switchState(waiting);
    // Loaded on purpose: if this screen does not appear, the hold is the reason and not a wait.
    waiting->loaded = true;
    ZoUtil::pushState(screen("reward"));
    run(1000);
    EXPECT_EQ(top(), failure) << "the screens underneath open nothing over it";
    EXPECT_FALSE(locked());

    // The way to the title is the one change that passes the hold, and arriving there ends it.
    ZoUtil::switchToTitle();
    run(1000);
    EXPECT_EQ(Zo::states().front(), title);
    EXPECT_FALSE(ZoUtil::heldForTitle());
    auto later = screen("later");
    ZoUtil::pushState(later);
    EXPECT_EQ(top(), later) << "at the title the hold is over";
}

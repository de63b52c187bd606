/*
 * Drives one button with simulated pointer and key events and checks when its action and its sound
 * happen. A release that counts locks pointer input, and about 120 ms of real time later the
 * action and sound run together and the lock opens. The other tests leave that path at different
 * points: by a cancelled press, a second tap, disabling, the back key or a change of screen.
 * ButtonRig records the time of each action and counts the clips played, so a test can tell acting
 * from merely sounding.
 */
#include "support/UiRig.h"

#include "tav/ui/ButtonBase.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/PictureButton.h"

#include "zokr/Zo.h"
#include "zokr/ex/ZoMouseControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using tav::ButtonBase;
using tav::PictureButton;
using zokr::Zo;

namespace {

const std::string BUTTON_CLIP = "rsrc/embedded/sound/_96__mp3.mp3";

// The using declarations take over the base constructors and make the back key registration
// callable from the tests.
struct ButtonScreen : strelltest::ProbeState {
    using ProbeState::ProbeState;
    using zokr::ZoState::setHardwareBackKeyButton;
};

// A 100 x 50 button at (100, 100) on a screen of its own, its actions stamped with the real time.
struct ButtonRig {
    explicit ButtonRig(const std::string& platform = "")
    {
        // The platform is set before the engine starts; an empty name stands for the desktop in
        // these tests.
        rig.runtime.device().emulate(platform);
        screen = std::make_shared<ButtonScreen>("screen", rig.trace);
        rig.start(screen);
        rig.frame();
        tav::CommonUIDesc::init();
        button = std::make_shared<PictureButton>(plat::Bitmap(40, 20, 0xFFFF0000), 100, 50);
        button->make(100, 100);
        button->setButtonCallback([this] { actions.push_back(Zo::realTime); });
        screen->add(button);
        rig.frame();
        // Sounds from the start are dropped, so the counts in a test begin at zero.
        rig.audio->clearCalls();
    }

    static void pointer(plat::AppEventType type, double x, double y)
    {
        Zo::handleEvent(plat::AppEvent::pointer(type, float(x), float(y)));
    }
    // The press is taken two frames after it arrives, the release one frame after.
    void press(double x = 150, double y = 125)
    {
        pointer(plat::AppEventType::PointerDown, x, y);
        rig.frames(2);
    }
    void moveTo(double x, double y) { pointer(plat::AppEventType::PointerMove, x, y); }
    // The real time of the frame that takes the release.
    uint32_t release(double x = 150, double y = 125)
    {
        pointer(plat::AppEventType::PointerUp, x, y);
        rig.frame();
        return Zo::realTime;
    }
    void backKey() { Zo::handleEvent(plat::AppEvent::key(plat::AppEventType::KeyDown, plat::AppEvent::KEY_BACK)); }
    // Counts the normal button clip alone; other clips don't show up here.
    size_t buttonSounds() const
    {
        size_t n = 0;
        for (const auto& play : rig.plays())
            n += play.first == BUTTON_CLIP ? 1 : 0;
        return n;
    }

    strelltest::UiRig rig;
    std::shared_ptr<ButtonScreen> screen;
    std::shared_ptr<PictureButton> button;
    std::vector<uint32_t> actions;
};

TEST(ButtonBaseTest, TapSwellsThenActsWithItsSound120MsOfRealTimeAfterTheRelease)
{
    ButtonRig b;
    b.press();
    ASSERT_TRUE(b.button->mousePressed);
    b.rig.runFor(80);
    // The longer side is 100 px, so 15 px more gives a scale of 1 + 15 / 100. The same factor
    // applies to the height, which grows by 7.5 px.
    EXPECT_NEAR(b.button->pose.scaleX, 1.15, 1e-9) << "15 px larger on the longer side after 70 ms";
    EXPECT_NEAR(b.button->pose.scaleY, 1.15, 1e-9);

    const uint32_t released = b.release();
    EXPECT_TRUE(Zo::isMouseDownDisabled()) << "input is locked until the action";
    b.rig.runFor(48);
    EXPECT_NEAR(b.button->pose.scaleX, 1, 1e-9) << "back to normal within 40 ms";
    EXPECT_TRUE(b.actions.empty());
    EXPECT_EQ(b.buttonSounds(), 0u);

    b.rig.runFor(200);
    ASSERT_EQ(b.actions.size(), 1u);
    // Actions run on frames, so the delay is 120 ms plus at most one frame. With 16 ms frames
    // counted from the release, the eighth at 128 ms is the first to qualify.
    EXPECT_GE(b.actions[0] - released, 120u);
    EXPECT_LT(b.actions[0] - released, 120u + 16u) << "on the first frame past 120 ms";
    EXPECT_EQ(b.buttonSounds(), 1u);
    EXPECT_FALSE(Zo::isMouseDownDisabled());

    // The delay is real time: a suspended game does not hold the action back.
    Zo::suspend(true);
    b.press();
    b.release();
    b.rig.runFor(160);
    EXPECT_EQ(b.actions.size(), 2u);
    Zo::suspend(false);
}

TEST(ButtonBaseTest, TwoQuickTapsGiveOneAction)
{
    ButtonRig b;
    b.press();
    b.release();
    // 60 ms is half the delay, so the second tap arrives while the first is still pending and
    // input is locked.
    b.rig.runFor(60);
    b.press();
    b.release();
    EXPECT_FALSE(b.button->mousePressed) << "the second press is not taken under the lock";
    b.rig.runFor(400);
    EXPECT_EQ(b.actions.size(), 1u);
    EXPECT_EQ(b.buttonSounds(), 1u);
}

TEST(ButtonBaseTest, PressesThatEndCancelledDoNothing)
{
    struct Case {
        const char* name;
        const char* platform;
        std::function<void(ButtonRig&)> whileHeld;
    };
    // The button's right edge is at x 200. On the desktop 241 is 41 px beyond it, and on a phone
    // 301 is 101 px beyond, so both just pass their margin.
    const std::vector<Case> cases{
        {"left by more than 40 px on the desktop", "", [](ButtonRig& b) { b.moveTo(241, 125); }},
        {"left by more than 100 px on a phone", "android", [](ButtonRig& b) { b.moveTo(301, 125); }},
        {"the button scrolled 16 px under the finger", "", [](ButtonRig& b) { b.button->y += 16; }},
        {"disabled while held", "", [](ButtonRig& b) { b.button->disable(); }},
        {"a fling marked the release skipped", "", [](ButtonRig&) { zokr::ZoMouseControl::skipRelease(); }},
    };
    for (const auto& c : cases) {
        // Each case gets a new rig, so no held press or lock carries over into the next.
        ButtonRig b(c.platform);
        b.press();
        c.whileHeld(b);
        b.rig.frame();
        // The first character of an empty platform name is its terminator, which counts as false,
        // so the desktop cases release at 241.
        b.release(c.platform[0] ? 301 : 241, 125);
        b.rig.runFor(300);
        EXPECT_TRUE(b.actions.empty()) << c.name;
        EXPECT_EQ(b.buttonSounds(), 0u) << c.name;
        EXPECT_FALSE(Zo::isMouseDownDisabled()) << c.name;
    }

    // Within the margins the press still counts.
    ButtonRig phone("android");
    phone.press();
    phone.moveTo(299, 125);
    phone.rig.frame();
    // 299 is 99 px past the edge: a press that would be lost on the desktop still counts on a
    // phone.
    phone.release(299, 125);
    phone.rig.runFor(200);
    EXPECT_EQ(phone.actions.size(), 1u);
}

TEST(ButtonBaseTest, DisabledButtonsAndTheirTint)
{
    ButtonRig b;
    b.button->disable();
    EXPECT_EQ(b.button->color(), 0xFF707070u);
    EXPECT_FALSE(b.button->mouseAccessible());
    b.press();
    EXPECT_FALSE(b.button->mousePressed);
    b.release();
    b.rig.runFor(200);
    EXPECT_TRUE(b.actions.empty());

    b.button->enable();
    EXPECT_EQ(b.button->color(), 0xFFFFFFFFu);
    // The argument keeps the colour as it is, so the enabled white remains.
    b.button->disable(true);
    EXPECT_EQ(b.button->color(), 0xFFFFFFFFu) << "keepColor leaves the tint";

    // An action taken at the release still runs when the button is disabled meanwhile.
    b.button->enable();
    b.press();
    b.release();
    b.button->disable();
    b.rig.runFor(200);
    EXPECT_EQ(b.actions.size(), 1u);

    // A button without an action shows its effects and takes no lock.
    b.button->enable();
    b.button->setButtonCallback(nullptr);
    b.press();
    b.release();
    EXPECT_FALSE(Zo::isMouseDownDisabled());
    EXPECT_EQ(b.button->affectionType(), zokr::ZoModel::AFFECTION_RELEASED);
    b.rig.runFor(200);
    // The single clip belongs to the earlier action that ran after disabling; the tap without a
    // callback added none.
    EXPECT_EQ(b.buttonSounds(), 1u);
}

TEST(ButtonBaseTest, EachSoundTypePlaysItsClip)
{
    struct Case {
        int type;
        const char* clip;
        double volume;
    };
    const std::vector<Case> cases{
        {ButtonBase::TYPE_OFF, nullptr, 0},
        {ButtonBase::TYPE_NORMAL, "_96__mp3", 0.5},
        {ButtonBase::TYPE_OK, "ui_ok_mp3", 0.35},
        {ButtonBase::TYPE_CANCEL, "ui_cancel_mp3", 0.45},
        {ButtonBase::TYPE_PUSH, "ui2_mp3", 0.5},
        {7, nullptr, 0},
    };
    ButtonRig b;
    for (const auto& c : cases) {
        b.rig.audio->clearCalls();
        b.actions.clear();
        b.button->setType(c.type);
        // processPush runs the action directly, without a press, a delay or a lock, so the result
        // can be checked on the next line.
        b.button->processPush(0);
        EXPECT_EQ(b.actions.size(), 1u) << c.type;
        const auto plays = b.rig.plays();
        // Types without a clip, including the unknown 7, stay silent, yet their action has already
        // been checked above.
        if (!c.clip) {
            EXPECT_TRUE(plays.empty()) << c.type;
            continue;
        }
        ASSERT_EQ(plays.size(), 1u) << c.type;
        EXPECT_EQ(plays[0].first, std::string("rsrc/embedded/sound/") + c.clip + ".mp3");
        EXPECT_DOUBLE_EQ(plays[0].second, c.volume);
    }
}

TEST(ButtonBaseTest, TheBackKeyPressesTheRegisteredButtonAtOnce)
{
    ButtonRig b;
    b.screen->setHardwareBackKeyButton(b.button);
    b.backKey();
    EXPECT_EQ(b.actions.size(), 1u);
    EXPECT_EQ(b.buttonSounds(), 1u);
    EXPECT_FALSE(Zo::isMouseDownDisabled());

    // A once button acts once; the back key after that only sounds.
    b.button->once = true;
    b.backKey();
    b.backKey();
    EXPECT_EQ(b.actions.size(), 2u);
    // One clip came from the first key press and two from these, although just one of the two ran
    // the action.
    EXPECT_EQ(b.buttonSounds(), 3u);
    EXPECT_FALSE(Zo::isMouseDownDisabled());

    // A disabled button ignores the key, and a pending tap swallows it.
    b.button->once = false;
    // The once button has used its one action, so the callback is set again before the button is
    // asked to act.
    b.button->setButtonCallback([&] { b.actions.push_back(Zo::realTime); });
    b.button->disable();
    b.backKey();
    EXPECT_EQ(b.actions.size(), 2u);
    b.button->enable();
    b.press();
    b.release();
    b.backKey();
    b.rig.runFor(200);
    // The tap alone adds the third action; a key press that also acted would make four.
    EXPECT_EQ(b.actions.size(), 3u);
}

TEST(ButtonBaseTest, AScreenChangeDropsThePendingAction)
{
    ButtonRig b;
    b.press();
    b.release();
    // Two more frames leave the action well short of its 120 ms, so it is still pending when the
    // screen changes.
    b.rig.frames(2);
    Zo::switchState(std::make_shared<strelltest::ProbeState>("next", b.rig.trace));
    b.rig.runFor(300);
    EXPECT_TRUE(b.actions.empty());
    EXPECT_EQ(b.buttonSounds(), 0u);
    // The lock has to go with the dropped action, or the next screen would not take presses.
    EXPECT_FALSE(Zo::isMouseDownDisabled());
}

TEST(ButtonBaseTest, ARelatedSpriteActsAsTheButton)
{
    ButtonRig b;
    auto panel = std::make_shared<zokr::ZoExtendedSprite>(400, 300);
    // The panel covers x 400 to 600 and y 300 to 400. The tap at 500, 350 is far from the button
    // itself, so it can reach the button through the relation alone.
    panel->create(200, 100);
    b.screen->add(panel);
    b.button->relateMouseHandler(panel);
    b.rig.frame();
    b.press(500, 350);
    EXPECT_TRUE(b.button->mousePressed);
    b.release(500, 350);
    b.rig.runFor(200);
    EXPECT_EQ(b.actions.size(), 1u);

    // Cancelled on the panel, cancelled on the button; and nothing while the button is disabled.
    b.press(500, 350);
    // 700 is 100 px past the panel's right edge, beyond the 40 px desktop margin.
    b.moveTo(700, 350);
    b.rig.frame();
    b.release(700, 350);
    b.button->disable();
    b.press(500, 350);
    EXPECT_FALSE(b.button->mousePressed);
    b.release(500, 350);
    b.rig.runFor(200);
    EXPECT_EQ(b.actions.size(), 1u);
}

} // namespace

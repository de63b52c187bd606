// The 28 events of talk scripts: when each one completes and what it leaves on the scene.
#include "support/TalkRig.h"

#include "tav/talk/TalkEventPanel.h"
#include "tav/talk/TalkingIconSprite.h"

#include "tav/common/ZoDisplaySpriteGroup.h"
#include "tav/ui/CommonUIDesc.h"

#include "zokr/ZoSprite.h"
#include "zokr/camera/ZoCamera.h"

#include "platform/app/CanvasSize.h"
#include "platform/audio/SoundManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

using strelltest::TalkRig;
using tav::TalkDef;
using tav::TalkEventPanel;
using tav::TalkPanel;
using tav::TalkSentenceDef;
using Slot = tav::TalkPanel::Slot;
using zokr::Zo;

namespace {

constexpr int32_t TALK = 3;
constexpr double W = TalkRig::CUTIN_WIDTH;
constexpr double STANDING_RIGHT = plat::CanvasSize::width - 400;
constexpr double STANDING_LEFT = -W + 400;
// Arrivals are seen in the frame after they happen, each leg up to a frame late.
constexpr double SLACK_MS = 50;

// The talk screen's panel with its scene built as the screen builds it, and the main speakers
// standing, but no line played: the events are run one by one.
struct Scene : TalkEventPanel {
    using TalkEventPanel::TalkEventPanel;
    void build()
    {
        initBackground();
        add(rightRoboSprite);
        add(leftRoboSprite);
        init();
        setup();
        add(emoGroup);
        if (fadeOverCurtain)
            add(fadeOverCurtain);
        rightRoboSprite->x = STANDING_RIGHT;
        leftRoboSprite->x = STANDING_LEFT;
    }
};

struct Case {
    const char* name;
    TalkSentenceDef line;
    double expectedMs;
    std::function<void(TalkRig&, Scene&)> check;
    std::optional<TalkSentenceDef> before = std::nullopt;
    std::function<void(TalkDef&, Scene*)> arrange = nullptr;
    uint32_t settleMs = 0;
};

TalkSentenceDef line(int32_t speaker, int32_t event, int32_t param = 0, const std::string& paramStr = "")
{
    return *TalkRig::line(speaker, "", event, param, paramStr);
}

void putAtWaiting(TalkDef&, Scene* scene)
{
    if (scene)
        scene->roboSprite(Slot::Right)->x = plat::CanvasSize::width;
}

// Runs one event of the line and answers when it completed, in game ms after it began.
std::optional<double> runEvent(TalkRig& rig, Scene& scene, const TalkSentenceDef& s)
{
    bool done = false;
    uint32_t at = 0;
    const uint32_t start = Zo::now;
    auto finished = [&] {
        done = true;
        at = Zo::now;
    };
    if (TalkSentenceDef::timingOf(s.event) == TalkSentenceDef::Timing::After)
        scene.processPostSentence(s, finished);
    else
        scene.processPreSentence(s, finished);
    if (!rig.frameUntil([&] { return done; }, 6000))
        return std::nullopt;
    return double(at - start);
}

} // namespace

TEST(TalkEvents, EachEventCompletesInItsTimeAndLeavesItsState)
{
    const Case cases[] = {
        {"0 change", line(2, TalkDef::EVENT_CHANGE, 20), (1996 - STANDING_RIGHT) / 6500 * 1000 + (1996 - STANDING_RIGHT) / 4500 * 1000,
         [](TalkRig&, Scene& s) {
             EXPECT_EQ(s.roboDef(Slot::Right)->id, 20);
             EXPECT_EQ(s.roboDef(Slot::Left)->id, 210) << "only its own slot changes";
             EXPECT_NEAR(s.roboSprite(Slot::Right)->x, STANDING_RIGHT, 1);
             EXPECT_EQ(s.getLastSpeaker(), -1);
         }},
        {"1 disappear", line(2, TalkDef::EVENT_DISAPPEAR), 50.0 / 600 * 1000 + (1996 - STANDING_RIGHT - 50) / 6000 * 1000,
         [](TalkRig&, Scene& s) {
             EXPECT_NEAR(s.roboSprite(Slot::Right)->x, 1996, 1);
             EXPECT_EQ(s.roboSprite(Slot::Right)->color() & 0xFFFFFF, 0x888888u);
         }},
        {"1 disappear of both", line(0, TalkDef::EVENT_DISAPPEAR), 50.0 / 600 * 1000 + (1996 - STANDING_RIGHT - 50) / 6000 * 1000,
         [](TalkRig&, Scene& s) {
             EXPECT_NEAR(s.roboSprite(Slot::Right)->x, 1996, 1);
             EXPECT_LT(s.roboSprite(Slot::Left)->x, -1000);
         }},
        {"2 knockout", line(1, TalkDef::EVENT_KNOCKOUT), 3000,
         [](TalkRig&, Scene& s) {
             EXPECT_EQ(s.roboSprite(Slot::Left)->alpha(), 0);
             EXPECT_EQ(s.roboSprite(Slot::Left)->x, -2 * W);
             EXPECT_FALSE(s.getFlashSprite()->visible);
         }},
        {"3 centre in", line(0, TalkDef::EVENT_CENTER_INCOMING, 5), (230 - 50 + 100) / 2000.0 * 1000 + 1600,
         [](TalkRig&, Scene& s) {
             ASSERT_TRUE(s.getCenterImageSprite());
             EXPECT_TRUE(s.getCenterImageSprite()->visible);
             EXPECT_NEAR(s.getCenterImageSprite()->y, 180, 1);
             EXPECT_EQ(s.getCenterImageSprite()->x, (plat::CanvasSize::width - 200) / 2);
         }},
        {"4 centre out", line(0, TalkDef::EVENT_CENTER_OUTGOING), (180 + 150) / 3500.0 * 1000,
         [](TalkRig&, Scene& s) { EXPECT_FALSE(s.getCenterImageSprite()->visible); },
         line(0, TalkDef::EVENT_CENTER_INCOMING, 5)},
        {"5 play music", line(0, TalkDef::EVENT_PLAY_MUSIC, 0, "story"), 0,
         [](TalkRig& rig, Scene&) {
             EXPECT_NE(rig.audio->musicPath().find("story.mp3"), std::string::npos);
             EXPECT_DOUBLE_EQ(rig.audio->musicVolume(), TalkPanel::TALK_MUSIC_VOLUME);
         },
         std::nullopt, nullptr, 100},
        {"6 stop music", line(0, TalkDef::EVENT_STOP_MUSIC, 700), 0,
         [](TalkRig& rig, Scene&) {
             const auto stops = rig.audio->callsOf("stopMusic");
             ASSERT_FALSE(stops.empty());
             EXPECT_EQ(stops.back().fadeOutMs, 700);
         }},
        {"7 skip menu music", line(0, TalkDef::EVENT_SET_SKIP_MENU_MUSIC, 1), 0,
         [](TalkRig&, Scene&) { EXPECT_TRUE(tav::CommonUIDesc::skipMenuMusic); }},
        {"8 narration", line(0, TalkDef::EVENT_NARRATION, 900), 0, [](TalkRig&, Scene&) {}},
        {"9 appear", line(2, TalkDef::EVENT_APPEAR, 0), 400 / 4500.0 * 1000,
         [](TalkRig&, Scene& s) { EXPECT_NEAR(s.roboSprite(Slot::Right)->x, STANDING_RIGHT, 1); }, std::nullopt,
         putAtWaiting},
        {"10 wait", line(0, TalkDef::EVENT_WAIT, 900), 0, [](TalkRig&, Scene&) {}},
        {"11 player", line(2, TalkDef::EVENT_PLAYER, TalkDef::FLAG_PLAYER_ENEMY), 0,
         [](TalkRig&, Scene& s) {
             EXPECT_EQ(s.roboPlayerFlag(Slot::Right), TalkDef::FLAG_PLAYER_ENEMY);
             EXPECT_FALSE(s.isPlayer(TalkDef::RIGHT));
         }},
        {"12 sound", line(0, TalkDef::EVENT_SOUND, 50, "laser"), 0,
         [](TalkRig& rig, Scene&) {
             ASSERT_EQ(rig.effectsPlayed(), std::vector<std::string>{"laser"});
             EXPECT_NEAR(rig.plays()[0].second, 0.5 * 0.6, 1e-9);
         }},
        {"13 shake", line(0, TalkDef::EVENT_SHAKE, 400, ""), 0,
         [](TalkRig&, Scene&) {
             ASSERT_TRUE(Zo::camera());
             EXPECT_EQ(Zo::camera()->shakeEffect.intensity, 3);
         }},
        {"13 shake by text", line(0, TalkDef::EVENT_SHAKE, 400, "7.5"), 0,
         [](TalkRig&, Scene&) { EXPECT_EQ(Zo::camera()->shakeEffect.intensity, 7.5); }},
        {"14 background", line(0, TalkDef::EVENT_BACKGROUND, -10, "stage2"), 0,
         [](TalkRig&, Scene& s) {
             EXPECT_EQ(s.getBackground()->y, -10);
             EXPECT_EQ(s.backgroundCanvas().getPixel32(1, 1), 0xFF102030u);
             EXPECT_EQ(s.backgroundCanvas().getPixel32(400, 1), 0u);
         }},
        {"14 background emptied", line(0, TalkDef::EVENT_BACKGROUND, -10, "xyz"), 0,
         [](TalkRig&, Scene& s) {
             EXPECT_EQ(s.getBackground()->y, 0);
             EXPECT_EQ(s.backgroundCanvas().getPixel32(1, 1), 0u);
         },
         line(0, TalkDef::EVENT_BACKGROUND, -10, "stage2")},
        {"15 background to bottom", line(0, TalkDef::EVENT_BACKGROUND_MOVE_TO_BOTTOM, 200), 0,
         [](TalkRig&, Scene& s) { EXPECT_NEAR(s.getBackground()->y, -204, 1); }, std::nullopt, nullptr, 1200},
        {"16 fade in", line(2, TalkDef::EVENT_FADE_IN, 300), 300,
         [](TalkRig&, Scene& s) {
             EXPECT_EQ(s.roboSprite(Slot::Right)->x, STANDING_RIGHT);
             EXPECT_FALSE(s.roboSprite(Slot::Right)->hasAffection());
         },
         std::nullopt, putAtWaiting},
        {"17 next appear offset", line(0, TalkDef::EVENT_NEXT_APPEAR_OFFSET, 40), 0,
         [](TalkRig&, Scene& s) { EXPECT_EQ(s.getNextAppearOffset(), 40); }},
        {"18 curtain in", line(0, TalkDef::EVENT_FADE_IN_CURTAIN, 500), 500,
         [](TalkRig&, Scene& s) { EXPECT_TRUE(s.getFadeCurtain()->visible); }},
        {"19 curtain out", line(0, TalkDef::EVENT_FADE_OUT_CURTAIN, 500), 500,
         [](TalkRig&, Scene& s) { EXPECT_FALSE(s.getFadeCurtain()->visible); }, line(0, TalkDef::EVENT_FADE_IN_CURTAIN, 0)},
        {"20 slide curtain in", line(0, TalkDef::EVENT_SLIDE_IN_CURTAIN, 1536), 1000,
         [](TalkRig&, Scene& s) {
             EXPECT_TRUE(s.getSlideCurtain()->visible);
             EXPECT_NEAR(s.getSlideCurtain()->x, -400, 1);
             EXPECT_EQ(s.getSlideCurtain()->width, 2000);
             EXPECT_EQ(s.getSlideCurtain()->height, 512);
         }},
        {"21 slide curtain out", line(0, TalkDef::EVENT_SLIDE_OUT_CURTAIN, 1600), 1000,
         [](TalkRig&, Scene& s) { EXPECT_FALSE(s.getSlideCurtain()->visible); },
         line(0, TalkDef::EVENT_SLIDE_IN_CURTAIN, 0)},
        {"22 emotion", line(2, TalkDef::EVENT_EMOTION, 3, "10,-5"), 0,
         [](TalkRig&, Scene& s) {
             ASSERT_EQ(s.getEmoGroup()->length(), 1u);
             const auto& effect = *s.getEmoGroup()->members()[0];
             EXPECT_EQ(effect.x, STANDING_RIGHT + 10);
             EXPECT_EQ(effect.y, -5);
         }},
        {"23 shutters close", line(0, TalkDef::EVENT_SHUTTER_CLOSE, 300), 150000.0 / 300,
         [](TalkRig&, Scene& s) {
             EXPECT_NEAR(s.getShutterTop()->y, 320 - TalkRig::SHUTTER_HEIGHT, 1);
             EXPECT_NEAR(s.getShutterBottom()->y, 320, 1);
         },
         std::nullopt, [](TalkDef& talk, Scene*) { talk.defaultShutter = TalkDef::EVENT_SHUTTER_OPEN_FULL; }},
        {"24 shutters open", line(0, TalkDef::EVENT_SHUTTER_OPEN, 300), 150000.0 / 300,
         [](TalkRig&, Scene& s) {
             EXPECT_NEAR(s.getShutterTop()->y, 320 - TalkRig::SHUTTER_HEIGHT - 218, 1);
             EXPECT_NEAR(s.getShutterBottom()->y, 436, 1);
         }},
        {"25 shutters open full", line(0, TalkDef::EVENT_SHUTTER_OPEN_FULL, 300), 150000.0 / 300,
         [](TalkRig&, Scene& s) {
             EXPECT_NEAR(s.getShutterTop()->y, -TalkRig::SHUTTER_HEIGHT, 1);
             EXPECT_NEAR(s.getShutterBottom()->y, 640, 1);
         }},
        {"26 over-curtain in", line(0, TalkDef::EVENT_FADE_IN_OVER_CURTAIN, 400), 400,
         [](TalkRig&, Scene& s) {
             EXPECT_TRUE(s.getFadeOverCurtain()->visible);
             EXPECT_EQ(s.getFadeOverCurtain()->drawingLayer, Zo::DRAWINGLAYER_FORE);
         }},
        {"27 over-curtain out", line(0, TalkDef::EVENT_FADE_OUT_OVER_CURTAIN, 400), 400,
         [](TalkRig&, Scene& s) { EXPECT_FALSE(s.getFadeOverCurtain()->visible); },
         line(0, TalkDef::EVENT_FADE_IN_OVER_CURTAIN, 0)},
    };
    for (const Case& c : cases) {
        TalkRig rig;
        rig.robo(10);
        rig.robo(20);
        rig.robo(210);
        rig.picture("rsrc/image/image5.png", 200, 100);
        rig.picture("rsrc/stage/stage2.png", 300, 200, 0xFF102030);
        rig.picture("rsrc/field/bg1.png", 1200, 680);
        rig.skeleton("rsrc/emo/3.png");
        rig.sound("rsrc/music/story.mp3");
        TalkDef& talk = rig.talk(TALK);
        talk.speakerRightId = 10;
        talk.speakerLeftId = 210;
        talk.defaultBackground = "bg1";
        if (c.before)
            talk.sentences->push_back(std::make_shared<TalkSentenceDef>(*c.before));
        talk.sentences->push_back(std::make_shared<TalkSentenceDef>(c.line));
        if (c.arrange)
            c.arrange(talk, nullptr);
        auto scene = std::make_shared<Scene>(TALK);
        ASSERT_TRUE(rig.frameUntil([&] { return scene->isLoaded(); })) << c.name;
        rig.screen->add(scene);
        scene->build();
        if (c.arrange)
            c.arrange(talk, scene.get());
        if (c.before) {
            ASSERT_TRUE(runEvent(rig, *scene, *c.before)) << c.name;
        }
        rig.audio->clearCalls();
        const auto took = runEvent(rig, *scene, c.line);
        ASSERT_TRUE(took) << c.name << " never completed";
        EXPECT_NEAR(*took, c.expectedMs, SLACK_MS) << c.name;
        rig.runFor(c.settleMs);
        c.check(rig, *scene);
    }
}

TEST(TalkEvents, AnEventWhoseOverlayTheTalkLacksCompletesAtOnce)
{
    const TalkSentenceDef lines[] = {
        line(0, TalkDef::EVENT_FADE_IN_CURTAIN, 500),     line(0, TalkDef::EVENT_FADE_OUT_CURTAIN, 500),
        line(0, TalkDef::EVENT_SLIDE_IN_CURTAIN, 500),    line(0, TalkDef::EVENT_SLIDE_OUT_CURTAIN, 500),
        line(0, TalkDef::EVENT_FADE_IN_OVER_CURTAIN, 500), line(0, TalkDef::EVENT_FADE_OUT_OVER_CURTAIN, 500),
        line(0, TalkDef::EVENT_SHUTTER_OPEN, 300),        line(0, TalkDef::EVENT_BACKGROUND, 0, "stage2"),
        line(0, TalkDef::EVENT_CENTER_OUTGOING),          line(0, 28),
    };
    TalkRig rig;
    rig.robo(10);
    TalkDef& talk = rig.talk(TALK);
    talk.speakerRightId = 10;
    talk.sentences->push_back(TalkRig::line(2, "plain"));
    auto scene = std::make_shared<Scene>(TALK);
    ASSERT_TRUE(rig.frameUntil([&] { return scene->isLoaded(); }));
    rig.screen->add(scene);
    scene->build();
    EXPECT_FALSE(scene->getBackground());
    EXPECT_FALSE(scene->getFadeCurtain());
    EXPECT_FALSE(scene->getShutterTop());
    for (const TalkSentenceDef& s : lines) {
        const auto took = runEvent(rig, *scene, s);
        ASSERT_TRUE(took) << int(s.event);
        EXPECT_EQ(*took, 0) << int(s.event);
    }
}

TEST(TalkEvents, TheWholeScenesOfSpeakerZeroMoveOnlyTheSlotsThatHaveARobo)
{
    TalkRig rig;
    rig.robo(10);
    rig.robo(210);
    rig.robo(140);
    TalkDef& talk = rig.talk(TALK);
    talk.speakerRightId = 10;
    talk.speakerLeftId = 210;
    talk.subSpeakerRightId = 140;
    // The sub-left slot is used by a line but has no robo.
    talk.sentences->push_back(TalkRig::line(3, "", TalkDef::EVENT_NEXT_APPEAR_OFFSET, 30));
    talk.sentences->push_back(TalkRig::line(0, "", TalkDef::EVENT_APPEAR, 0));
    auto scene = std::make_shared<Scene>(TALK);
    ASSERT_TRUE(rig.frameUntil([&] { return scene->isLoaded(); }));
    rig.screen->add(scene);
    scene->build();
    scene->add(scene->roboSprite(Slot::SubRight));
    scene->add(scene->roboSprite(Slot::SubLeft));
    scene->roboSprite(Slot::Right)->x = plat::CanvasSize::width;
    scene->roboSprite(Slot::Left)->x = -W;
    const double subLeftX = scene->roboSprite(Slot::SubLeft)->x;
    ASSERT_TRUE(runEvent(rig, *scene, line(3, TalkDef::EVENT_NEXT_APPEAR_OFFSET, 30)));
    ASSERT_TRUE(runEvent(rig, *scene, line(0, TalkDef::EVENT_APPEAR, 0)));
    EXPECT_NEAR(scene->roboSprite(Slot::Left)->x, STANDING_LEFT - 30, 1) << "the offset shifts the first one";
    EXPECT_NEAR(scene->roboSprite(Slot::Right)->x, STANDING_RIGHT, 1);
    EXPECT_NEAR(scene->roboSprite(Slot::SubRight)->x, STANDING_RIGHT, 1);
    EXPECT_EQ(scene->roboSprite(Slot::SubLeft)->x, subLeftX) << "a slot without a robo stays";
    EXPECT_EQ(scene->getNextAppearOffset(), 0);

    // A knocked-out slot stays invisible when a later event brings it in again.
    ASSERT_TRUE(runEvent(rig, *scene, line(2, TalkDef::EVENT_KNOCKOUT)));
    ASSERT_TRUE(runEvent(rig, *scene, line(2, TalkDef::EVENT_FADE_IN, 200)));
    ASSERT_TRUE(runEvent(rig, *scene, line(2, TalkDef::EVENT_PLAYER, 0)));
    EXPECT_EQ(scene->roboSprite(Slot::Right)->x, STANDING_RIGHT);
    EXPECT_EQ(scene->roboSprite(Slot::Right)->alpha(), 0);
}

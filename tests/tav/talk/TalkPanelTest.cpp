// The talk player's machine: what it loads before it shows, taps, the skip before and during a
// talk, speakers and voices, the text by locale and the music level while it talks.
#include "support/TalkRig.h"

#include "tav/talk/TalkEventPanel.h"
#include "tav/talk/TalkingIconSprite.h"

#include "tav/common/RsrcManager.h"
#include "tav/ui/ButtonBase.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/SequentialTextLabel.h"
#include "tav/ui/SequentialZoText.h"
#include "tav/ui/SequentialZoWrapText.h"

#include "zokr/ZoSprite.h"

#include "platform/audio/SoundManager.h"

#include <gtest/gtest.h>

#include <algorithm>

using strelltest::TalkRig;
using tav::TalkDef;
using tav::TalkEventPanel;
using tav::TalkPanel;
using Slot = tav::TalkPanel::Slot;
using zokr::Zo;

namespace {

constexpr int32_t TALK = 7;

// A talk screen's panel on the rig's screen, loaded and started; what it did is kept.
struct Played {
    TalkRig& rig;
    std::shared_ptr<TalkEventPanel> panel;
    bool ended = false;
    uint32_t endedAt = 0;
    std::vector<int> sentencesSeen;

    explicit Played(TalkRig& r, bool start = true)
        : rig(r)
        , panel(std::make_shared<TalkEventPanel>(TALK))
    {
        EXPECT_TRUE(rig.frameUntil([&] { return panel->isLoaded(); }));
        rig.screen->add(panel);
        panel->startDemo([this] {
            ended = true;
            endedAt = Zo::now;
        });
        if (start)
            run(TalkEventPanel::START_DELAY_MS + 16);
    }
    void run(uint32_t ms)
    {
        for (uint32_t t = 0; t < ms; t += 16) {
            rig.frame();
            const int index = panel->currentSentence();
            if (index >= 0 && (sentencesSeen.empty() || sentencesSeen.back() != index))
                sentencesSeen.push_back(index);
        }
    }
    bool runUntil(const std::function<bool()>& condition, uint32_t ms = 10000)
    {
        for (uint32_t t = 0; t < ms && !condition(); t += 16)
            run(16);
        return condition();
    }
    void tap()
    {
        strelltest::UiRig::pointerDown(568, 300);
        run(16);
        strelltest::UiRig::pointerUp(568, 300);
        run(16);
    }
    template <class Label> std::shared_ptr<Label> label() const
    {
        return std::dynamic_pointer_cast<Label>(panel->getTextLabel());
    }
    bool textComplete() const
    {
        const auto text = label<tav::SequentialZoText>();
        return text && !text->lettersLimited();
    }
};

TalkDef& sampleTalk(TalkRig& rig)
{
    rig.robo(10);
    rig.robo(210);
    TalkDef& talk = rig.talk(TALK);
    talk.speakerRightId = 10;
    talk.speakerLeftId = 210;
    return talk;
}

} // namespace

TEST(TalkPanel, EverythingTheScriptNeedsIsRequestedAtOnceAndCountedUntilItArrives)
{
    TalkRig rig;
    TalkDef& talk = sampleTalk(rig);
    rig.robo(20);
    rig.robo(140);
    rig.picture("rsrc/image/image5.png", 200, 100);
    rig.picture("rsrc/stage/stage2.png", 300, 200);
    rig.picture("rsrc/field/bg1.png", 1200, 680);
    rig.skeleton("rsrc/emo/3.png");
    rig.sound("rsrc/music/story.mp3");
    rig.sound("rsrc/voice/101.mp3");
    rig.sound("rsrc/voice/102.mp3");
    talk.defaultBackground = "bg1";
    talk.subSpeakerRightId = 140;
    talk.sentences->push_back(TalkRig::line(1, "", TalkDef::EVENT_CHANGE, 20));
    talk.sentences->push_back(TalkRig::line(0, "", TalkDef::EVENT_CENTER_INCOMING, 5));
    talk.sentences->push_back(TalkRig::line(0, "", TalkDef::EVENT_BACKGROUND, 0, "stage2", 101));
    talk.sentences->push_back(TalkRig::line(2, "hi", TalkDef::EVENT_EMOTION, 3, "", 102));
    talk.sentences->push_back(TalkRig::line(0, "", TalkDef::EVENT_PLAY_MUSIC, 0, "story"));
    talk.sentences->push_back(TalkRig::line(0, "", TalkDef::EVENT_SHUTTER_OPEN, 2));

    auto panel = std::make_shared<TalkEventPanel>(TALK);
    // Two main and one sub cut-in, the changed robo, the centre picture, two backgrounds, the
    // emotion, the music, two voices, two name plates, the arrow, the slide curtain, two shutters
    // and the skip button.
    EXPECT_EQ(panel->loadCountdownValue(), 18);
    EXPECT_FALSE(panel->isLoaded());
    ASSERT_TRUE(rig.frameUntil([&] { return panel->isLoaded(); }));
    for (const char* path : {"rsrc/robo/cutin10.png", "rsrc/robo/cutin210.png", "rsrc/robo/cutin140.png",
                             "rsrc/robo/cutin20.png", "rsrc/image/image5.png", "rsrc/stage/stage2.png",
                             "rsrc/field/bg1.png", "rsrc/emo/3.png", "rsrc/music/story.mp3", "rsrc/voice/101.mp3",
                             "rsrc/voice/102.mp3", "rsrc/ui/shutter_up.png", "rsrc/ui/locale/btn_skip.png"})
        EXPECT_TRUE(tav::RsrcManager::getInstance().entryOf(path)) << path;
    EXPECT_FALSE(tav::RsrcManager::getInstance().entryOf("rsrc/ui/shutter_none.png"));
}

TEST(TalkPanel, ATapCompletesTheTextATapAfterItAdvancesAndTapsDuringEventsDoNothing)
{
    TalkRig rig;
    TalkDef& talk = sampleTalk(rig);
    talk.sentences->push_back(TalkRig::line(2, "A rather long first line to type"));
    talk.sentences->push_back(TalkRig::line(2, "Then a second one", TalkDef::EVENT_FADE_IN, 1000));
    Played played(rig);
    ASSERT_EQ(played.panel->currentSentence(), 0);
    played.run(200);
    ASSERT_FALSE(played.textComplete());

    played.tap();
    played.run(48);
    EXPECT_TRUE(played.textComplete());
    EXPECT_FALSE(played.panel->isForwardRequested()) << "the completion clears the tap";
    EXPECT_TRUE(played.panel->getTalkNextIndicator()->visible);
    played.run(500);
    EXPECT_EQ(played.panel->currentSentence(), 0) << "a complete text waits for a tap";

    played.tap();
    ASSERT_TRUE(played.runUntil([&] { return played.panel->currentSentence() == 1; }, 500));
    EXPECT_FALSE(played.panel->getTalkNextIndicator()->visible);
    // The second line's fade-in runs for a second; taps meanwhile change nothing.
    played.run(300);
    played.tap();
    played.run(300);
    ASSERT_TRUE(played.runUntil([&] { return played.label<tav::SequentialZoText>()
                                             && played.label<tav::SequentialZoText>()->originalText() == "Then a second one"; },
                                2000));
    played.run(48);
    EXPECT_FALSE(played.textComplete()) << "an earlier tap does not complete a later text";
    EXPECT_FALSE(played.ended);
}

TEST(TalkPanel, ASkipBeforeTheTalkEndsItAtOnceAndLeavesTheMusicAlone)
{
    TalkRig rig;
    TalkDef& talk = sampleTalk(rig);
    talk.sentences->push_back(TalkRig::line(2, "never shown"));
    Played played(rig, false);
    ASSERT_TRUE(played.panel->getSkipButton());
    played.panel->getSkipButton()->processPush();
    played.run(TalkEventPanel::START_DELAY_MS + 32);
    EXPECT_TRUE(played.ended);
    EXPECT_FALSE(played.panel->getTextLabel());
    EXPECT_TRUE(played.sentencesSeen.empty());
    EXPECT_TRUE(rig.audio->callsOf("setMusicVolume").empty());
    EXPECT_EQ(plat::SoundManager::musicVolume(), 1);
}

TEST(TalkPanel, ASkipDuringALineEndsTheTalkAfterThatLinesEvent)
{
    TalkRig rig;
    TalkDef& talk = sampleTalk(rig);
    talk.sentences->push_back(TalkRig::line(2, "The first line", TalkDef::EVENT_FADE_IN_CURTAIN, 300));
    talk.sentences->push_back(TalkRig::line(2, "not shown", TalkDef::EVENT_FADE_OUT_CURTAIN, 300));
    Played played(rig);
    played.run(100);
    played.panel->getSkipButton()->processPush();
    EXPECT_TRUE(played.panel->isSkipRequested());
    ASSERT_TRUE(played.runUntil([&] { return played.ended; }, 2000));
    EXPECT_EQ(played.sentencesSeen, std::vector<int>{0});
    ASSERT_TRUE(played.panel->getFadeCurtain());
    EXPECT_TRUE(played.panel->getFadeCurtain()->visible) << "the skipped line's own event still runs";
    EXPECT_FALSE(played.panel->getSkipButton()->mouseAccessible());
}

TEST(TalkPanel, ASpeakerComesForwardOnceAndAVoiceRunsUntilTheNextVoiceOrTheEnd)
{
    TalkRig rig;
    TalkDef& talk = sampleTalk(rig);
    talk.sentences->push_back(TalkRig::line(2, "Mine", -1, 0, "", 101));
    talk.sentences->push_back(TalkRig::line(2, "Still mine"));
    talk.sentences->push_back(TalkRig::line(1, "Theirs"));
    talk.sentences->push_back(TalkRig::line(0, ""));
    rig.sound("rsrc/voice/101.mp3");
    Played played(rig);
    const auto& panel = played.panel;
    played.run(400);
    EXPECT_EQ(panel->getLastSpeaker(), TalkDef::RIGHT);
    EXPECT_TRUE(panel->nameLabel(Slot::Right)->visible);
    EXPECT_FALSE(panel->nameLabel(Slot::Left)->visible);
    EXPECT_EQ(panel->roboSprite(Slot::Left)->color() & 0xFFFFFF, TalkPanel::DARKEN_COLOR & 0xFFFFFF);
    EXPECT_EQ(panel->roboSprite(Slot::Right)->color() & 0xFFFFFF, 0xFFFFFFu);
    const auto voice = panel->getPlayVoice();
    ASSERT_TRUE(voice);
    EXPECT_TRUE(voice->isPlaying());

    const auto risen = panel->roboSprite(Slot::Right)->path;
    rig.audio->clearCalls();
    for (int i = 0; i < 2; ++i)
        played.tap();
    ASSERT_TRUE(played.runUntil([&] { return panel->currentSentence() == 1 && played.label<tav::SequentialZoText>(); }));
    played.run(100);
    EXPECT_TRUE(panel->nameLabel(Slot::Right)->visible) << "the same speaker stays lit";
    EXPECT_EQ(panel->roboSprite(Slot::Right)->path, risen) << "and does not move again";
    EXPECT_TRUE(voice->isPlaying()) << "a line without a voice does not stop the last one";
    EXPECT_EQ(rig.effectsPlayed(), std::vector<std::string>{"talk"});

    rig.audio->clearCalls();
    for (int i = 0; i < 2; ++i)
        played.tap();
    ASSERT_TRUE(played.runUntil([&] { return panel->currentSentence() == 2 && played.label<tav::SequentialZoText>(); }));
    played.run(100);
    EXPECT_EQ(panel->getLastSpeaker(), TalkDef::LEFT);
    EXPECT_TRUE(panel->nameLabel(Slot::Left)->visible);
    EXPECT_FALSE(panel->nameLabel(Slot::Right)->visible);
    EXPECT_EQ(rig.effectsPlayed(), std::vector<std::string>{"talk_enemy"});

    for (int i = 0; i < 2; ++i)
        played.tap();
    // The narration line without words goes on by itself, without a sound.
    rig.audio->clearCalls();
    ASSERT_TRUE(played.runUntil([&] { return played.ended; }));
    EXPECT_TRUE(rig.effectsPlayed().empty());
    EXPECT_FALSE(voice->isPlaying()) << "the end of the talk stops the voice";
}

TEST(TalkPanel, TheLineIsTypedInTheLocalesSizeAndKind)
{
    struct Case {
        const char* locale;
        double size;
        const char* kind;
    };
    const Case cases[] = {{"ja", 33, "SequentialZoText"},
                          {"th", 21, "SequentialTextLabel"},
                          {"en", 28, "SequentialZoText"},
                          {"id", 28, "SequentialZoWrapText"}};
    for (const Case& c : cases) {
        TalkRig rig;
        TalkRig::setLocale(c.locale);
        TalkDef& talk = sampleTalk(rig);
        talk.sentences->push_back(TalkRig::line(2, "words"));
        Played played(rig);
        const auto& label = played.panel->getTextLabel();
        ASSERT_TRUE(label) << c.locale;
        EXPECT_NE(label->className().find(c.kind), std::string::npos) << label->className() << " " << c.locale;
        double size = 0;
        if (const auto text = played.label<tav::SequentialZoText>())
            size = text->ownFont()->fontSize;
        else if (const auto wrap = played.label<tav::SequentialZoWrapText>())
            size = wrap->ownFont()->fontSize;
        else if (const auto thai = played.label<tav::SequentialTextLabel>())
            size = thai->labelText()->format().size;
        EXPECT_EQ(size, c.size) << c.locale;
        EXPECT_EQ(label->x, TalkPanel::TEXT_X);
        EXPECT_EQ(label->y, TalkPanel::TEXT_Y);
    }
}

TEST(TalkPanel, MusicPlaysAtTheTalksLevelWhichReturnsToFullAtTheEnd)
{
    TalkRig rig;
    TalkDef& talk = sampleTalk(rig);
    rig.sound("rsrc/music/story.mp3");
    talk.sentences->push_back(TalkRig::line(0, "", TalkDef::EVENT_PLAY_MUSIC, 0, "story"));
    talk.sentences->push_back(TalkRig::line(0, "", TalkDef::EVENT_WAIT, 300));
    Played played(rig);
    played.run(100);
    EXPECT_EQ(plat::SoundManager::musicVolume(), TalkPanel::TALK_MUSIC_VOLUME);
    EXPECT_NE(rig.audio->musicPath().find("rsrc/music/story.mp3"), std::string::npos);
    EXPECT_DOUBLE_EQ(rig.audio->musicVolume(), TalkPanel::TALK_MUSIC_VOLUME);
    ASSERT_TRUE(played.runUntil([&] { return played.ended; }, 2000));
    EXPECT_EQ(plat::SoundManager::musicVolume(), 1);
    EXPECT_DOUBLE_EQ(rig.audio->musicVolume(), 1);
}

TEST(TalkPanel, NarrationAndWaitLinesRunOutTheirTimeWhateverIsTapped)
{
    TalkRig rig;
    TalkDef& talk = sampleTalk(rig);
    talk.sentences->push_back(TalkRig::line(0, "Long ago", TalkDef::EVENT_NARRATION, 1500));
    talk.sentences->push_back(TalkRig::line(2, "Now", TalkDef::EVENT_WAIT, 500));
    Played played(rig);
    played.panel->getSkipButton()->processPush();
    for (int i = 0; i < 5; ++i)
        played.tap();
    const auto label = played.label<tav::SequentialZoText>();
    ASSERT_TRUE(label);
    EXPECT_LT(label->y, TalkPanel::TEXT_Y) << "narration stands in the middle";
    EXPECT_FALSE(played.panel->getTalkNextIndicator()->visible);
    const uint32_t started = Zo::now;
    ASSERT_TRUE(played.runUntil([&] { return played.ended; }, 3000));
    // The skip ends the talk after this line, but not before its 1,500 ms are out.
    EXPECT_GE(played.endedAt - started, 1500u - 200u);
    EXPECT_EQ(played.sentencesSeen, std::vector<int>{0});
}

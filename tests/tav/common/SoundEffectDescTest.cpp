/*
 * Tests the catalogue of named sound effects on a null audio backend that records its calls.
 * createSound() hands out a handle that its owner starts, while play() starts a sound at once and
 * lets it go when it ends. Both look names up in one shared set of clips and scale the volume they
 * are given. An unknown name leads to one shared silent handle.
 */
#include "tav/common/SoundEffectDesc.h"

#include "platform/app/CanvasSize.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundManager.h"
#include "platform/audio/null/NullAudio.h"

#include <gtest/gtest.h>

#include <set>

using plat::NullAudio;
using plat::SoundManager;
using tav::SoundEffectDesc;

namespace {

class SoundEffectDescTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The catalogue keeps its clips between calls, so it is reset along with the manager. Each
        // test then loads through its own backend and can count from zero.
        SoundEffectDesc::resetForTests();
        SoundManager::resetForTests();
        audio = std::make_shared<NullAudio>();
        SoundManager::install(audio);
    }
    void TearDown() override
    {
        SoundEffectDesc::resetForTests();
        SoundManager::resetForTests();
    }

    std::shared_ptr<NullAudio> audio;
};

TEST_F(SoundEffectDescTest, FortyEightNamesOnFortySevenClipsDecodedOnce)
{
    const auto& entries = SoundEffectDesc::entries();
    ASSERT_EQ(entries.size(), 48u);
    std::set<std::string> names;
    std::set<std::string> clips;
    for (const auto& [name, clip] : entries) {
        names.insert(name);
        clips.insert(clip);
    }
    EXPECT_EQ(names.size(), 48u);
    // One less than the names, because "open" and "lock" share a clip.
    EXPECT_EQ(clips.size(), 47u);

    auto open = SoundEffectDesc::createSound("open");
    auto lock = SoundEffectDesc::createSound("lock");
    // Names sharing a clip still get separate handles, so stopping or fading one does not touch
    // the other.
    EXPECT_NE(open, lock);
    EXPECT_EQ(open->clip(), lock->clip()) << "open and lock play the same clip";
    // Just two sounds were asked for, yet 47 clips are loaded: the catalogue is loaded as a whole,
    // and the shared clip once.
    EXPECT_EQ(audio->callsOf("loadClip").size(), 47u);

    const std::pair<const char*, const char*> samples[] = {
        {"gun", "rsrc/embedded/sound/_2005_mp3.mp3"},
        {"lock", "rsrc/embedded/sound/ui2_mp3.mp3"},
        {"button", "rsrc/embedded/sound/_96__mp3.mp3"},
        {"boss", "rsrc/embedded/sound/ann5_st_mp3.mp3"},
        {"knock", "rsrc/embedded/sound/obj4_mp3.mp3"},
    };
    for (const auto& [name, path] : samples)
        EXPECT_EQ(SoundEffectDesc::createSound(name)->clip()->path(), path) << name;
}

TEST_F(SoundEffectDescTest, HandlesPlayAtSixtyPercentOfTheVolumeAskedForUnclamped)
{
    // The volume is multiplied by 0.6 without limiting the request first: 1.5 gives 0.9, where a
    // cap at 1 would give 0.6.
    const std::pair<double, double> cases[] = {{1, 0.6}, {0.3, 0.18}, {0.7, 0.42}, {1.3, 0.78}, {1.5, 0.9}, {0, 0}};
    for (const auto& [asked, expected] : cases) {
        auto sound = SoundEffectDesc::createSound("bang", asked);
        EXPECT_DOUBLE_EQ(sound->volume(), expected) << asked;
        EXPECT_FALSE(sound->isLooped());
        EXPECT_FALSE(sound->isAutoDestroy());
        EXPECT_FALSE(sound->isPlaying()) << "a created handle waits for its owner";
    }
    SoundEffectDesc::play("arrow", 0.3);
    EXPECT_DOUBLE_EQ(audio->callsOf("play").back().volume, 0.18);
    // The third argument asks for a handle that goes away after playing; the handles above, made
    // without it, do not.
    EXPECT_TRUE(SoundEffectDesc::createSound("bingo", 1, true)->isAutoDestroy());
}

TEST_F(SoundEffectDescTest, PlaysOverlapAndEachGoesAwayWhenItEnds)
{
    SoundEffectDesc::play("explode");
    SoundEffectDesc::play("explode");
    auto plays = audio->callsOf("play");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_NE(plays[0].play, plays[1].play);
    EXPECT_EQ(plays[0].clip, plays[1].clip);
    EXPECT_EQ(SoundManager::playingCount(), 2u);

    // finish() ends the play in the backend, and the manager's count is read after update() has
    // run. One ended play must leave the other one counted, although both use the same clip.
    audio->finish(plays[0].play);
    SoundManager::update();
    EXPECT_EQ(SoundManager::playingCount(), 1u);
    audio->finish(plays[1].play);
    SoundManager::update();
    EXPECT_EQ(SoundManager::playingCount(), 0u);
    EXPECT_EQ(audio->liveClips(), 47u) << "the catalogue keeps its clips";
}

TEST_F(SoundEffectDescTest, UnknownNamesShareOneSilentHandleThatNeverSounds)
{
    auto silent = SoundEffectDesc::createSound("");
    EXPECT_TRUE(silent->isSilent());
    // Names must match exactly: "Open" with a capital and "open " with a trailing space are
    // unknown, although "open" exists. The volume and the auto-destroy flag make no difference to
    // the handle returned.
    for (const char* name : {"", "no_such_effect", "Open", "open "}) {
        EXPECT_EQ(SoundEffectDesc::createSound(name, 0.5, true), silent) << name;
        SoundEffectDesc::play(name);
    }
    // The handle is shared by all unknown names, so no call may change it. If destroy() took
    // effect, one owner's cleanup would end it for the others.
    silent->play(true);
    silent->setPosition(10, 10, [] { return plat::Sound::Point{}; }, plat::CanvasSize::width);
    silent->pause();
    silent->destroy();
    EXPECT_EQ(SoundEffectDesc::createSound("missing"), silent);
    EXPECT_FALSE(silent->isDestroyed());
    EXPECT_TRUE(audio->callsOf("play").empty());
}

TEST_F(SoundEffectDescTest, EffectsSwitchedOffStillStartButAreNotHeard)
{
    SoundManager::setEffectsOff(true);
    SoundEffectDesc::play("victory");
    auto plays = audio->callsOf("play");
    ASSERT_EQ(plays.size(), 1u);
    // The play is started at volume 0 and still counts as playing, so code that waits for a sound
    // to end works the same with effects off.
    EXPECT_EQ(plays[0].volume, 0);
    EXPECT_EQ(SoundManager::playingCount(), 1u);

    SoundManager::setMusicOff(true);
    SoundManager::setVoicesOff(true);
    SoundManager::setEffectsOff(false);
    SoundEffectDesc::play("victory");
    EXPECT_DOUBLE_EQ(audio->callsOf("play").back().volume, 0.6) << "music and voice switches leave effects alone";
}

} // namespace

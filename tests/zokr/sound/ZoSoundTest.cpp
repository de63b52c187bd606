/*
 * Plays sounds and music into a NullAudio that records the calls, and checks offsets, repeats,
 * volumes and how a sound leaves the group. The global volume and mute settings are read when a
 * sound starts and again as frames run, so the tests change a setting, run a frame, and only then
 * expect the channel to follow.
 */
#include "zokr/sound/ZoSound.h"

#include "zokr/Zo.h"
#include "zokr/ZoGroup.h"
#include "zokr/ZoHooks.h"

#include "platform/audio/SoundManager.h"
#include "tav/ports/ToolkitHook.h"
#include "platform/audio/null/NullAudio.h"
#include "support/ZoRig.h"

#include <gtest/gtest.h>

using plat::NullAudio;
using plat::SoundManager;
using zokr::Zo;
using zokr::ZoMusic;
using zokr::ZoSound;

namespace {

// Gives a test a started engine, one frame already run, and a loaded clip.
class ZoSoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sound manager is shared by the whole process, so it is reset before the recording
        // audio is installed and again in TearDown; otherwise one test's sounds would reach the
        // next.
        SoundManager::resetForTests();
        audio = std::make_shared<NullAudio>();
        SoundManager::install(audio);
        // What Main installs: the frame updates the sound manager.
        zokr::ZoHooks::toolkit = std::make_shared<tav::ToolkitHook>();
        rig.start(std::make_shared<strelltest::ProbeState>("s", trace));
        rig.frameAfter(16);
        clip = SoundManager::loadClip("rsrc/embedded/sound/engine.mp3");
    }
    void TearDown() override { SoundManager::resetForTests(); }

    // The volume of the channel the latest play started.
    double channelVolume() const { return audio->findPlay(audio->callsOf("play").back().play)->volume; }
    // Compares pointers, so it finds this very sound and not another one of the same clip.
    bool inSounds(const std::shared_ptr<ZoSound>& s) const
    {
        const auto& members = Zo::sounds()->members();
        return std::find(members.begin(), members.end(), s) != members.end();
    }

    strelltest::ZoRig rig;
    std::shared_ptr<std::vector<std::string>> trace = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<NullAudio> audio;
    std::shared_ptr<plat::SoundClip> clip;
};

TEST_F(ZoSoundTest, PlayStartsAtTheOffsetWithTheRepeatsOfItsLoopFlag)
{
    auto once = std::make_shared<ZoSound>(clip, 0.5, false, 120);
    // play() returns the sound itself, which lets calls be chained.
    EXPECT_EQ(&once->play(), once.get());
    auto looped = std::make_shared<ZoMusic>(clip, 0.8);
    looped->play();
    auto plays = audio->callsOf("play");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].startMs, 120);
    EXPECT_EQ(plays[0].repeats, 0);
    EXPECT_EQ(plays[0].volume, 0.5);
    // The largest 32-bit signed integer serves as the repeat count of a loop; ZoMusic loops
    // without being given a flag.
    EXPECT_EQ(plays[1].repeats, 2147483647);
    EXPECT_TRUE(looped->loop);
}

TEST_F(ZoSoundTest, MuteSilencesAtTheNextFrameAndUnmuteRestoresTheGlobalVolume)
{
    Zo::soundVolume = 0.5;
    auto sound = Zo::sound(clip, 0.8);
    EXPECT_TRUE(inSounds(sound));
    // 0.5 * 0.8 is 0.4, already in the play call itself and with no frame run in between.
    EXPECT_DOUBLE_EQ(channelVolume(), 0.4) << "the global volume applies from the first sample";

    Zo::soundMuted = true;
    // Setting the flag does not touch the channel; the next frame does.
    EXPECT_DOUBLE_EQ(channelVolume(), 0.4);
    rig.frameAfter(16);
    EXPECT_EQ(channelVolume(), 0);
    Zo::soundMuted = false;
    rig.frameAfter(16);
    EXPECT_DOUBLE_EQ(channelVolume(), 0.4);
    // The mute acts on the channel only. The sound's own volume stays 0.8, which is what lets the
    // product be restored.
    EXPECT_DOUBLE_EQ(sound->volume, 0.8);

    Zo::soundMuted = true;
    // A sound started under mute is still played, at volume 0, so that it can be heard later. Its
    // own volume is 1, which gives 1 * 0.5 afterwards.
    auto quiet = Zo::sound(clip);
    EXPECT_EQ(channelVolume(), 0) << "made while muted";
    Zo::soundMuted = false;
    rig.frameAfter(16);
    EXPECT_DOUBLE_EQ(channelVolume(), 0.5) << "and heard once the mute is lifted";
}

TEST_F(ZoSoundTest, MusicFollowsTheMusicVolumeAndIgnoresTheSoundOnes)
{
    auto music = Zo::music(clip, 0.6);
    EXPECT_EQ(audio->callsOf("play").back().repeats, 2147483647);
    Zo::soundVolume = 0.1;
    Zo::soundMuted = true;
    rig.frameAfter(16);
    EXPECT_DOUBLE_EQ(channelVolume(), 0.6);
    Zo::musicVolume = 0.5;
    rig.frameAfter(16);
    // 0.5 * 0.6 is 0.3; the sound volume of 0.1 and the sound mute, both still set, play no part.
    EXPECT_DOUBLE_EQ(channelVolume(), 0.3);
    Zo::musicMuted = true;
    rig.frameAfter(16);
    EXPECT_EQ(channelVolume(), 0);
}

TEST_F(ZoSoundTest, AFinishedSoundLeavesTheGroupBeforeItsNextUpdate)
{
    auto sound = Zo::sound(clip);
    auto play = audio->callsOf("play").back().play;
    rig.frameAfter(16);
    audio->finish(play);
    // Drops the volume calls of the earlier frame, so that the check for none below speaks of the
    // next frame alone.
    audio->clearCalls();
    rig.frameAfter(16);
    EXPECT_FALSE(sound->exists);
    EXPECT_FALSE(inSounds(sound));
    EXPECT_FALSE(sound->channel());
    EXPECT_TRUE(audio->callsOf("setVolume").empty()) << "not updated again";
    EXPECT_EQ(SoundManager::playingCount(), 0u);
}

TEST_F(ZoSoundTest, DestroyEndsWhatStillPlaysAndANeverPlayedSoundOnlyLetsGo)
{
    auto looping = Zo::music(clip, 1);
    auto play = audio->callsOf("play").back().play;
    looping->destroy();
    // The record of the play is gone, so destroy() has ended it and not merely dropped the sound
    // from the group.
    EXPECT_EQ(audio->findPlay(play), nullptr);
    EXPECT_FALSE(inSounds(looping));
    EXPECT_FALSE(looping->exists);

    auto idle = std::make_shared<ZoSound>(clip);
    audio->clearCalls();
    idle->destroy();
    EXPECT_FALSE(idle->exists);
    // With no channel there is nothing to stop, so the audio must not be called at all.
    EXPECT_TRUE(audio->calls().empty());
    // Destroying twice must be harmless.
    idle->destroy();
}

} // namespace

/*
 * Drives the sound manager through a NullAudio backend, which records the calls it receives and
 * plays nothing. The manager is used through static functions, so the fixture resets it around
 * each test and installs a fresh backend. A typical test creates a handle, plays it, ends the
 * playback with audio->finish(), and calls SoundManager::update() before it looks for a
 * completion. The results are then read from the handle, from the recorded calls and from the
 * backend's view of a single playback.
 */
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundManager.h"
#include "platform/audio/null/NullAudio.h"

#include <gtest/gtest.h>

using plat::AudioBackend;
using plat::NullAudio;
using plat::Sound;
using plat::SoundKind;
using plat::SoundManager;

namespace {

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The manager's state outlives a test object, so it is cleared here as well as in
        // TearDown. A switch or a playing sound left behind would otherwise change the counts and
        // volumes that are checked exactly below.
        SoundManager::resetForTests();
        audio = std::make_shared<NullAudio>();
        SoundManager::install(audio);
    }
    void TearDown() override { SoundManager::resetForTests(); }

    // Loads the clip and wraps it in a handle without playing it. Mind the order: looped comes
    // last here but third in createSound(), and both it and autoDestroy are bools, so a swap would
    // compile silently.
    std::shared_ptr<Sound> sound(const std::string& path, double volume = 1, bool autoDestroy = false,
        SoundKind kind = SoundKind::Effect, bool looped = false)
    {
        return SoundManager::createSound(SoundManager::loadClip(path), volume, looped, autoDestroy, kind);
    }
    // Needs at least one recorded "play": back() on an empty list is undefined. The id belongs to
    // the newest playback, so fetch it before another sound starts.
    AudioBackend::PlayId lastPlay() const { return audio->callsOf("play").back().play; }

    std::shared_ptr<NullAudio> audio;
};

TEST_F(SoundManagerTest, FireAndForgetPlayLivesUntilItEndsThenLetsGoOfItsClip)
{
    int completions = 0;
    {
        // The handle is local to this block and goes away while the sound still plays. From then
        // on the test reaches the playback through the manager and the backend alone.
        auto shot = sound("se/shot.mp3", 0.5, true);
        shot->setOnComplete([&] { ++completions; });
        shot->play();
    }
    ASSERT_EQ(SoundManager::playingCount(), 1u);
    auto play = lastPlay();
    // The volume arrives as given, and a sound that is not looped is sent with 0 repeats, meaning
    // it is heard once.
    EXPECT_EQ(audio->findPlay(play)->volume, 0.5);
    EXPECT_EQ(audio->findPlay(play)->repeats, 0);

    // An update during playback must not report an end. The callback is expected once, after the
    // backend has finished the play and another update has run.
    SoundManager::update();
    EXPECT_EQ(completions, 0);
    audio->finish(play);
    SoundManager::update();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(SoundManager::playingCount(), 0u);
    // With autoDestroy set, the end of the playback also releases the clip, and the backend sees
    // exactly one freeClip for it.
    EXPECT_EQ(audio->liveClips(), 0u);
    EXPECT_EQ(audio->callsOf("freeClip").size(), 1u);
}

TEST_F(SoundManagerTest, KeptHandlePlaysRestartsPausesAndStops)
{
    auto charge = sound("se/charge.mp3");
    int completions = 0;
    charge->setOnComplete([&] { ++completions; });

    charge->play();
    auto first = lastPlay();
    charge->play();
    EXPECT_EQ(audio->callsOf("play").size(), 1u) << "a playing handle goes on";

    // Passing true forces a restart: the old playback is stopped at the backend and a new one with
    // another id takes its place. Without the flag, the call above left the running playback
    // alone.
    charge->play(true);
    auto second = lastPlay();
    EXPECT_NE(second, first);
    EXPECT_EQ(audio->findPlay(first), nullptr);
    EXPECT_EQ(audio->callsOf("stop").back().play, first);

    charge->pause();
    EXPECT_TRUE(charge->isPaused());
    EXPECT_TRUE(audio->findPlay(second)->paused);
    // After a pause, play() continues the same playback, so the id stays the same and the number
    // of recorded plays remains 2.
    charge->play();
    EXPECT_TRUE(charge->isPlaying());
    EXPECT_FALSE(audio->findPlay(second)->paused);
    EXPECT_EQ(audio->callsOf("play").size(), 2u) << "a paused handle resumes";

    // The update after the stop gives a wrongly queued completion the chance to show up before the
    // count is checked.
    charge->stop();
    SoundManager::update();
    EXPECT_FALSE(charge->isPlaying());
    EXPECT_EQ(completions, 0) << "a stop is no completion";

    charge->play();
    audio->finish(lastPlay());
    SoundManager::update();
    EXPECT_EQ(completions, 1);
    // This handle was made without autoDestroy, so reaching the end completes it but leaves it
    // ready to be played again.
    EXPECT_FALSE(charge->isDestroyed());
    charge->play();
    EXPECT_TRUE(charge->isPlaying()) << "a kept handle plays as often as its owner likes";

    charge->destroy();
    EXPECT_TRUE(charge->isDestroyed());
    EXPECT_EQ(SoundManager::playingCount(), 0u);
    charge->play();
    // The four plays are the first one, the restart, the one after stop() and the one after the
    // completion. Neither the resume nor the call on the destroyed handle adds to them.
    EXPECT_EQ(audio->callsOf("play").size(), 4u) << "a destroyed handle is silent";
}

TEST_F(SoundManagerTest, LoopedHandleRepeatsUntilStoppedAndStartTakesOffsetAndRepeats)
{
    auto loop = sound("se/loop.mp3", 1, false, SoundKind::Effect, true);
    loop->play();
    EXPECT_EQ(audio->findPlay(lastPlay())->repeats, AudioBackend::REPEAT_FOREVER);

    // The arguments are the offset in milliseconds and the repeat count. The count here is the
    // largest signed 32-bit int and must reach the backend unchanged, so arithmetic such as adding
    // one to it on the way would overflow.
    loop->start(250, 2147483647);
    auto played = audio->callsOf("play").back();
    EXPECT_EQ(played.startMs, 250);
    EXPECT_EQ(played.repeats, 2147483647);
    EXPECT_EQ(SoundManager::playingCount(), 1u) << "the earlier playback stopped";
}

TEST_F(SoundManagerTest, EachSwitchSilencesItsOwnKindOnly)
{
    // Pairs a switch with the one kind of sound it may silence; the other two kinds act as the
    // control.
    struct Case {
        const char* name;
        void (*set)(bool);
        SoundKind silenced;
    };
    const Case cases[] = {
        {"effects", SoundManager::setEffectsOff, SoundKind::Effect},
        {"voices", SoundManager::setVoicesOff, SoundKind::Voice},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once per test, not once per case, so the loop repeats its work. Otherwise the
        // second case would start with the first switch still on and with plays already recorded.
        SoundManager::resetForTests();
        audio = std::make_shared<NullAudio>();
        SoundManager::install(audio);

        auto effect = sound("a.mp3", 0.6, false, SoundKind::Effect);
        auto voice = sound("b.mp3", 0.8, false, SoundKind::Voice);
        auto plain = sound("c.mp3", 0.9, false, SoundKind::Plain);
        // The switch is on before anything plays. All three sounds are still sent to the backend,
        // the silenced one with volume 0, so that it can become audible later.
        c.set(true);
        effect->play();
        voice->play();
        plain->play();
        auto plays = audio->callsOf("play");
        ASSERT_EQ(plays.size(), 3u);
        // The indices follow the order of the play() calls above: effect, voice, plain.
        EXPECT_EQ(plays[0].volume, c.silenced == SoundKind::Effect ? 0 : 0.6);
        EXPECT_EQ(plays[1].volume, c.silenced == SoundKind::Voice ? 0 : 0.8);
        EXPECT_EQ(plays[2].volume, 0.9);

        // From here the switch is flipped while the sounds are playing, so the new volume has to
        // reach running playbacks and not just later ones.
        c.set(false);
        EXPECT_EQ(audio->findPlay(plays[0].play)->volume, 0.6) << "switching back restores what plays";
        EXPECT_EQ(audio->findPlay(plays[1].play)->volume, 0.8);
        c.set(true);
        EXPECT_EQ(audio->findPlay(plays[c.silenced == SoundKind::Effect ? 0 : 1].play)->volume, 0);
        EXPECT_EQ(audio->findPlay(plays[2].play)->volume, 0.9);
    }
}

TEST_F(SoundManagerTest, MusicTrackFollowsItsSwitchAndVolume)
{
    // With the path alone, a track repeats forever at volume 1.
    SoundManager::playMusic("rsrc/music/menu_a0.mp3");
    auto started = audio->callsOf("playMusic").back();
    EXPECT_EQ(started.repeats, AudioBackend::REPEAT_FOREVER);
    EXPECT_EQ(started.volume, 1);
    EXPECT_TRUE(SoundManager::isMusicPlaying());

    SoundManager::setMusicVolume(0.44);
    EXPECT_EQ(audio->musicVolume(), 0.44);
    SoundManager::setMusicOff(true);
    EXPECT_EQ(audio->musicVolume(), 0);
    SoundManager::setMusicVolume(1);
    EXPECT_EQ(audio->musicVolume(), 0) << "the volume waits while music is off";
    // A track started while music is off is sent with volume 0, but its own 1.1 is kept and
    // applied once music is on again. It replaces the 1 set just before, and it is not cut down to
    // 1.
    SoundManager::playMusic("rsrc/music/battle_a3.mp3", 1.1, false);
    EXPECT_EQ(audio->callsOf("playMusic").back().volume, 0);
    EXPECT_EQ(audio->callsOf("playMusic").back().repeats, 0);
    SoundManager::setMusicOff(false);
    EXPECT_EQ(audio->musicVolume(), 1.1);

    auto effect = sound("a.mp3");
    SoundManager::setMusicOff(true);
    effect->play();
    EXPECT_EQ(audio->callsOf("play").back().volume, 1) << "music off leaves effects alone";

    // The music counts as stopped at once, although the backend was asked for a fade of 1400 ms.
    SoundManager::stopMusic(1400);
    EXPECT_EQ(audio->callsOf("stopMusic").back().fadeOutMs, 1400);
    EXPECT_FALSE(SoundManager::isMusicPlaying());
}

TEST_F(SoundManagerTest, PauseAllHoldsEverythingAndResumeLeavesOwnerPausesAlone)
{
    auto a = sound("a.mp3");
    auto b = sound("b.mp3");
    a->play();
    auto playA = lastPlay();
    b->play();
    auto playB = lastPlay();
    // The owner pauses b before everything is held, so that its own pause and the global one
    // overlap.
    b->pause();
    SoundManager::playMusic("m.mp3");

    SoundManager::pauseAll();
    EXPECT_TRUE(audio->findPlay(playA)->paused);
    EXPECT_TRUE(audio->musicPaused());
    auto c = sound("c.mp3");
    c->play();
    auto playC = lastPlay();
    EXPECT_TRUE(audio->findPlay(playC)->paused) << "a play started in the background waits for focus";
    // This lifts only the owner's pause. The global one still holds b, so the backend keeps it
    // paused until resumeAll().
    b->play();
    EXPECT_TRUE(audio->findPlay(playB)->paused);

    SoundManager::resumeAll();
    EXPECT_FALSE(audio->findPlay(playA)->paused);
    EXPECT_FALSE(audio->findPlay(playB)->paused) << "b was resumed by its owner while in the background";
    EXPECT_FALSE(audio->findPlay(playC)->paused);
    EXPECT_FALSE(audio->musicPaused());

    // The reverse case: a is paused by its owner and then goes through a global pause and resume,
    // which must not start it.
    a->pause();
    SoundManager::pauseAll();
    SoundManager::resumeAll();
    EXPECT_TRUE(audio->findPlay(playA)->paused) << "what the owner paused stays paused";
}

TEST_F(SoundManagerTest, PlayTheDeviceCannotTakeStillCompletes)
{
    // Makes the backend refuse new playbacks, as a device with no free channel would.
    audio->setChannelsExhausted(true);
    int completions = 0;
    auto voice = SoundManager::playVoice("rsrc/voice/12.mp3");
    // The callback is attached after playVoice() has already tried to start the sound. The
    // completion therefore has to wait for update(); reported inside playVoice(), it would be lost
    // and code waiting for the voice would hang.
    voice->setOnComplete([&] { ++completions; });
    EXPECT_EQ(voice->kind(), SoundKind::Voice);
    EXPECT_FALSE(voice->isPlaying());
    SoundManager::update();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(voice->isDestroyed()) << "a voice lets go of its clip when it ends";
}

TEST_F(SoundManagerTest, PositionedSoundPansAndFadesByItsListener)
{
    Sound::Point listener{500, 300};
    auto shot = sound("a.mp3", 0.6);
    // The lambda reads the local listener by reference, so assigning to it later moves the
    // listener without another setPosition(). The last argument is the range over which the sound
    // fades out.
    shot->setPosition(1000, 300, [&] { return listener; }, 1000);
    shot->play();
    auto play = lastPlay();
    // The sound is 500 to the right of the listener with a range of 1000, so the pan is 500 / 1000
    // = 0.5 and the volume 0.6 × (1 − 0.5) = 0.3.
    EXPECT_DOUBLE_EQ(audio->findPlay(play)->pan, 0.5);
    EXPECT_DOUBLE_EQ(audio->findPlay(play)->volume, 0.3);

    listener = {1000, 300};
    SoundManager::update();
    EXPECT_DOUBLE_EQ(audio->findPlay(play)->pan, 0);
    EXPECT_DOUBLE_EQ(audio->findPlay(play)->volume, 0.6);
    // Now the sound is 2000 to the left, twice the range. The pan stops at −1 and the volume at 0
    // instead of going to −2 and below zero.
    listener = {3000, 300};
    SoundManager::update();
    EXPECT_DOUBLE_EQ(audio->findPlay(play)->pan, -1);
    EXPECT_DOUBLE_EQ(audio->findPlay(play)->volume, 0);

    audio->clearCalls();
    SoundManager::update();
    EXPECT_TRUE(audio->calls().empty()) << "nothing is sent while nothing changed";
}

TEST_F(SoundManagerTest, SilentHandleDoesNothingAndStaysUsable)
{
    // The path has to be marked before the clip is loaded, because the failure happens on loading.
    // The caller still gets a handle and needs no null check.
    audio->failPath("missing.mp3");
    auto silent = sound("missing.mp3");
    EXPECT_TRUE(silent->isSilent());
    silent->play();
    silent->play(true);
    silent->pause();
    silent->setPosition(1, 2, [] { return Sound::Point{}; }, 10);
    silent->start(0, 3);
    silent->destroy();
    // Even destroy() has no effect on a silent handle, so it never reports itself as destroyed.
    EXPECT_FALSE(silent->isDestroyed());
    EXPECT_FALSE(silent->isPlaying());
    EXPECT_EQ(audio->callsOf("play").size(), 0u);
    SoundManager::update();
    EXPECT_EQ(SoundManager::playingCount(), 0u);
}

TEST_F(SoundManagerTest, ClipsAreDecodedOnceWhileHeld)
{
    auto first = SoundManager::loadClip("se/open.mp3");
    auto second = SoundManager::loadClip("se/open.mp3");
    EXPECT_EQ(first, second);
    EXPECT_EQ(audio->callsOf("loadClip").size(), 1u);
    EXPECT_EQ(audio->clipPath(first->id()), "se/open.mp3");
    // Once both holders let go, no clip is left alive in the backend, so the manager's memory of a
    // path does not keep its clip loaded.
    first.reset();
    second.reset();
    EXPECT_EQ(audio->liveClips(), 0u);
    // The path was loaded before but is no longer held, so it is decoded a second time.
    SoundManager::loadClip("se/open.mp3");
    EXPECT_EQ(audio->callsOf("loadClip").size(), 2u);
}

} // namespace

/*
 * Plays generated tones through the SDL audio backend and checks clips, plays and music. The
 * fixture writes a short tone, a long one and a file that is no sound into a folder of its own,
 * then opens the backend with that folder as its root. A test loads a clip to get a clip id, plays
 * it to get a play id, and polls takeFinished() for the plays that ended by themselves. Music
 * takes a separate path, with a file name and no play id.
 */
#include "platform/audio/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <thread>

using plat::AudioBackend;
using plat::SdlAudio;

namespace {

// A mono 16-bit tone; the mixer tells formats by their bytes, so the name may say ".mp3".
void writeTone(const std::filesystem::path& path, int millis, int rate = 22050)
{
    int samples = rate * millis / 1000;
    // Writes the bytes as they lie in memory; WAV fields are little-endian, so this relies on a
    // little-endian machine.
    auto put32 = [](std::ofstream& out, uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [](std::ofstream& out, uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 for the rest of the header plus two bytes
    // a sample. The 60 ms tone has 22050 * 60 / 1000 = 1323 samples, which gives 2646 data bytes
    // and a size of 2682.
    put32(out, 36 + samples * 2);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, rate);
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, samples * 2);
    for (int i = 0; i < samples; ++i)
        put16(out, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 2 * M_PI * 440 / rate))));
}

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running side by side out of each other's folders.
        dir = std::filesystem::temp_directory_path() / ("strell_sdlaudio_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "se");
        writeTone(dir / "se" / "short.mp3", 60);
        writeTone(dir / "se" / "long.mp3", 2000);
        std::ofstream(dir / "se" / "broken.mp3") << "not a sound";
        audio = std::make_unique<SdlAudio>(dir.string());
        // A fatal failure in SetUp skips the test body, so no test goes on with a closed device.
        ASSERT_TRUE(audio->isOpen()) << "the dummy audio driver should always open";
    }
    void TearDown() override
    {
        // The backend goes first, so nothing is still playing from the folder when it is removed.
        audio.reset();
        std::filesystem::remove_all(dir);
    }

    // Collects finished plays until `count` arrived or the wait is over.
    std::vector<AudioBackend::PlayId> waitFinished(size_t count, std::chrono::milliseconds wait = std::chrono::seconds(2))
    {
        // The ids of all polls are gathered here, because a play is reported only once. The result
        // may be shorter than count after a timeout, or longer when one poll brings several.
        std::vector<AudioBackend::PlayId> done;
        auto deadline = std::chrono::steady_clock::now() + wait;
        while (done.size() < count && std::chrono::steady_clock::now() < deadline) {
            for (auto id : audio->takeFinished())
                done.push_back(id);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done;
    }

    std::filesystem::path dir;
    std::unique_ptr<SdlAudio> audio;
};

TEST_F(SdlAudioTest, ClipsLoadRelativeToTheRootAndBadFilesGiveNone)
{
    EXPECT_NE(audio->loadClip("se/short.mp3"), 0);
    EXPECT_NE(audio->loadClip((dir / "se" / "long.mp3").string()), 0);
    EXPECT_EQ(audio->loadClip("se/missing.mp3"), 0);
    EXPECT_EQ(audio->loadClip("se/broken.mp3"), 0);
    // A failed load gives clip 0, while a failed play gives a negative id; an id that was never
    // loaded is refused like that.
    EXPECT_LT(audio->play(12345, 0, 0, 1, 0), 0);
}

TEST_F(SdlAudioTest, PlaysEndAndAreReportedOnceButStopsAreNot)
{
    auto clip = audio->loadClip("se/short.mp3");
    auto full = audio->play(clip, 0, 0, 0.5, -0.3);
    // Starts 30 ms into the 60 ms clip and repeats once.
    auto tail = audio->play(clip, 30, 1, 2.0, 1);
    auto stopped = audio->play(audio->loadClip("se/long.mp3"), 0, AudioBackend::REPEAT_FOREVER, 1, 0);
    ASSERT_GE(full, 0);
    ASSERT_GE(tail, 0);
    ASSERT_GE(stopped, 0);
    EXPECT_NE(full, tail);
    EXPECT_LT(audio->play(clip, 60, 0, 1, 0), 0) << "a start at the end has nothing to play";
    audio->stop(stopped);

    auto done = waitFinished(2);
    // The plays may end in either order. After sorting, the expected list also requires that the
    // later play got the larger id.
    std::sort(done.begin(), done.end());
    EXPECT_EQ(done, (std::vector<AudioBackend::PlayId>{full, tail}));
    // Another 200 ms must bring nothing: no second report, and none for the stopped play.
    EXPECT_TRUE(waitFinished(1, std::chrono::milliseconds(200)).empty());
    // Calls on a play that is already over must do no harm.
    audio->stop(full);
    audio->setVolume(full, 1);
}

TEST_F(SdlAudioTest, ChannelsRunOutAndFreeingAClipEndsItsPlays)
{
    auto clip = audio->loadClip("se/long.mp3");
    std::vector<AudioBackend::PlayId> plays;
    // Endless plays at volume 0 occupy every channel, so the next play has to be refused.
    for (int i = 0; i < SdlAudio::CHANNELS; ++i)
        plays.push_back(audio->play(clip, 0, AudioBackend::REPEAT_FOREVER, 0, 0));
    EXPECT_GE(plays.back(), 0);
    EXPECT_LT(audio->play(clip, 0, 0, 1, 0), 0);
    audio->pause(plays[0]);
    audio->resume(plays[0]);

    audio->freeClip(clip);
    EXPECT_TRUE(audio->takeFinished().empty()) << "plays ended by freeing are stopped, not finished";
    // Freeing the clip must also have given its channels back, or this play would be refused as
    // well.
    auto again = audio->play(audio->loadClip("se/short.mp3"), 0, 0, 1, 0);
    EXPECT_GE(again, 0);
}

TEST_F(SdlAudioTest, MusicPlaysPausesAndStops)
{
    EXPECT_FALSE(audio->playMusic("se/missing.mp3", 0, 1));
    EXPECT_FALSE(audio->isMusicPlaying());
    ASSERT_TRUE(audio->playMusic("se/long.mp3", AudioBackend::REPEAT_FOREVER, 0.5));
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->pauseMusic();
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->resumeMusic();
    EXPECT_TRUE(audio->isMusicPlaying());
    // Starts while the long track is still playing; new music does not need a stop first.
    ASSERT_TRUE(audio->playMusic("se/short.mp3", 0, 1));
    audio->stopMusic(0);
    EXPECT_FALSE(audio->isMusicPlaying());
    ASSERT_TRUE(audio->playMusic("se/long.mp3", 0, 1));
    // With a fade time the track may go on for a while after the call, so the end is polled for up
    // to two seconds, unlike after stopMusic(0).
    audio->stopMusic(100);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (audio->isMusicPlaying() && std::chrono::steady_clock::now() < deadline) {
        audio->takeFinished();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(audio->isMusicPlaying()) << "the fade ends the track";
}

} // namespace

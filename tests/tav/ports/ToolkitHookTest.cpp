/*
 * Follows sounds and music through loss and return of focus, and through the end of an effect. App
 * events pause and resume everything that plays, while the engine's frame is what removes finished
 * effects from the manager's count.
 */
#include "tav/ports/ToolkitHook.h"

#include "tav/common/SoundEffectDesc.h"

#include "platform/app/AppEvent.h"
#include "platform/audio/SoundManager.h"
#include "platform/audio/null/NullAudio.h"
#include "support/ZoRig.h"
#include "zokr/Zo.h"

#include <gtest/gtest.h>

using plat::NullAudio;
using plat::SoundManager;

namespace {

TEST(ToolkitHook, FocusLossHoldsTheGameSoundsAndTheFrameCompletesThem)
{
    strelltest::ZoRig rig;
    SoundManager::resetForTests();
    tav::SoundEffectDesc::resetForTests();
    auto audio = std::make_shared<NullAudio>();
    SoundManager::install(audio);
    zokr::ZoHooks::toolkit = std::make_shared<tav::ToolkitHook>();
    rig.start(std::make_shared<strelltest::ProbeState>("s", std::make_shared<std::vector<std::string>>()));
    rig.frameAfter(16);

    auto charge = tav::SoundEffectDesc::createSound("charge");
    charge->play();
    tav::SoundEffectDesc::play("gauge");
    SoundManager::playMusic("rsrc/music/menu_a0.mp3");
    auto plays = audio->callsOf("play");
    // The music is not among the "play" calls, so its pause is checked separately.
    ASSERT_EQ(plays.size(), 2u);

    zokr::Zo::handleEvent(plat::AppEvent::of(plat::AppEventType::FocusLost));
    for (const auto& p : plays)
        EXPECT_TRUE(audio->findPlay(p.play)->paused);
    EXPECT_TRUE(audio->musicPaused());
    zokr::Zo::handleEvent(plat::AppEvent::of(plat::AppEventType::FocusGained));
    for (const auto& p : plays)
        EXPECT_FALSE(audio->findPlay(p.play)->paused);
    EXPECT_FALSE(audio->musicPaused());

    // The device has finished the sound, but the manager still counts two until the next frame
    // looks, and then one.
    audio->finish(plays[1].play);
    EXPECT_EQ(SoundManager::playingCount(), 2u);
    rig.frameAfter(16);
    EXPECT_EQ(SoundManager::playingCount(), 1u) << "the frame ended the finished effect";

    tav::SoundEffectDesc::resetForTests();
    SoundManager::resetForTests();
}

} // namespace

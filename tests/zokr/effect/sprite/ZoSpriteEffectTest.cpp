/*
 * Runs sprite effects frame by frame on a single sprite and checks how long they last and what
 * they leave behind. The sprite is updated by hand with a chosen Zo::dt, so an effect advances
 * only when a test says so. Effects are given their length in seconds, and their active flag tells
 * when they are over.
 */
#include "support/ZoRig.h"

#include "zokr/ZoSprite.h"
#include "zokr/effect/sprite/ZoAlphaSpriteEffect.h"
#include "zokr/effect/sprite/ZoFlashSpriteEffect.h"
#include "zokr/effect/sprite/ZoFlickerSpriteEffect.h"
#include "zokr/effect/sprite/ZoScaleSpriteEffect.h"

#include <gtest/gtest.h>

using strelltest::ZoRig;
using zokr::Zo;
using zokr::ZoSprite;

namespace {

struct Sprite {
    ZoRig rig;
    std::shared_ptr<ZoSprite> sprite;
    Sprite()
    {
        rig.start(std::make_shared<zokr::ZoState>());
        sprite = std::make_shared<ZoSprite>();
        sprite->create(8, 8);
    }
    // Frames of dt until the effect ends or the limit; the frames it took.
    int runUntilOver(const std::shared_ptr<zokr::ZoSpriteEffect>& effect, double dt = 1.0 / 60, int limit = 1000)
    {
        int frames = 0;
        while (effect->active && frames < limit) {
            Zo::dt = dt;
            sprite->update();
            ++frames;
        }
        return frames;
    }
};

} // namespace

TEST(ZoSpriteEffect, AlphaFadesAtASteadyRateAndLandsOnTheTarget)
{
    Sprite s;
    int calls = 0;
    auto fade = std::make_shared<zokr::ZoAlphaSpriteEffect>(
        0.5, [&] { ++calls; }, 0);
    s.sprite->addEffect(fade);
    Zo::dt = 1.0 / 60;
    s.sprite->update();
    // A half-second fade moves alpha by 2 a second, which is 1/30 in a frame of 1/60 s.
    EXPECT_NEAR(s.sprite->alpha(), 1 - 1.0 / 30, 1e-9);
    // Thirty frames in all, give or take the rounding of thirtieths.
    EXPECT_NEAR(s.runUntilOver(fade), 29, 1);
    EXPECT_EQ(s.sprite->alpha(), 0);
    EXPECT_EQ(calls, 1);

    // Alpha is already 0, the target, so the effect ends in its first frame and not after its full
    // second.
    auto still = std::make_shared<zokr::ZoAlphaSpriteEffect>(1, nullptr, 0);
    s.sprite->addEffect(still);
    EXPECT_EQ(s.runUntilOver(still), 1);
    auto instant = std::make_shared<zokr::ZoAlphaSpriteEffect>(0, nullptr, 0.75);
    s.sprite->addEffect(instant);
    EXPECT_EQ(s.runUntilOver(instant), 1);
    EXPECT_EQ(s.sprite->alpha(), 0.75);
}

TEST(ZoSpriteEffect, FlickerBlinksAndCountsOnlyItsChangingFrames)
{
    Sprite s;
    auto blink = std::make_shared<zokr::ZoFlickerSpriteEffect>(1, nullptr, 3, zokr::ZoFlickerSpriteEffect::BLINK);
    s.sprite->addEffect(blink);
    // With rate 3 a second's limit takes about three seconds.
    const int frames = s.runUntilOver(blink, 1.0 / 60, 400);
    // At rate 3 one frame in three counts towards the limit: 60 counted frames need 180 in all.
    EXPECT_NEAR(frames, 180, 3);
    EXPECT_EQ(s.sprite->alpha(), 1);

    // Blinking must not light up a sprite that was invisible to begin with.
    s.sprite->setAlpha(0);
    auto dark = std::make_shared<zokr::ZoFlickerSpriteEffect>(0.1, nullptr, 1, zokr::ZoFlickerSpriteEffect::BLINK);
    s.sprite->addEffect(dark);
    for (int i = 0; i < 3; ++i) {
        Zo::dt = 1.0 / 60;
        s.sprite->update();
        EXPECT_EQ(s.sprite->alpha(), 0);
    }

    s.sprite->setAlpha(1);
    int calls = 0;
    // A length of 0 means no end, so removal is what finishes this effect; it then runs the
    // callback once and restores alpha to 1.
    auto endless = std::make_shared<zokr::ZoFlickerSpriteEffect>(
        0, [&] { ++calls; }, 1, zokr::ZoFlickerSpriteEffect::FLICKER);
    s.sprite->addEffect(endless);
    for (int i = 0; i < 200; ++i) {
        Zo::dt = 1.0 / 60;
        s.sprite->update();
        ASSERT_GE(s.sprite->alpha(), 0.25);
        ASSERT_LT(s.sprite->alpha(), 0.75);
    }
    EXPECT_TRUE(endless->active);
    s.sprite->removeEffect(endless);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(s.sprite->alpha(), 1);
}

TEST(ZoSpriteEffect, FlashRestoresAtEightBitsAndScaleWaitsForBothAxes)
{
    Sprite s;
    s.sprite->setColor(0.5, 0.5, 0.5);
    auto flash = std::make_shared<zokr::ZoFlashSpriteEffect>(0.1, nullptr, 0xFFFF0000);
    s.sprite->addEffect(flash);
    // The flash colour is there as soon as the effect is added, before any update.
    EXPECT_EQ(s.sprite->colorComponent.green, 0);
    s.runUntilOver(flash);
    // The colour is kept in 8 bits while the flash runs: 0.5 * 255 = 127.5 is cut to 127, so red
    // comes back slightly below 0.5.
    EXPECT_DOUBLE_EQ(s.sprite->colorComponent.red, 127 / 255.0);

    auto grow = std::make_shared<zokr::ZoScaleSpriteEffect>(0.2, nullptr, 1, 2);
    s.sprite->addEffect(grow);
    // x is at its target from the start, but the effect goes on until y has grown from 1 to 2, by
    // 0.25 in each of four frames.
    EXPECT_EQ(s.runUntilOver(grow, 0.05), 4);
    EXPECT_EQ(s.sprite->scale.x, 1);
    EXPECT_EQ(s.sprite->scale.y, 2);

    // Effects stand while the game clock does.
    auto paused = std::make_shared<zokr::ZoAlphaSpriteEffect>(1, nullptr, 0);
    s.sprite->setAlpha(1);
    s.sprite->addEffect(paused);
    Zo::dt = 0;
    s.sprite->update();
    EXPECT_EQ(s.sprite->alpha(), 1);
    // Clearing also ends the effects it takes off, so a pointer held elsewhere sees active turn
    // false.
    s.sprite->clearEffects();
    EXPECT_FALSE(paused->active);
    EXPECT_TRUE(s.sprite->effects().empty());
}

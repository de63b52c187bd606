/*
 * Checks two stages of key input: the translation of SDL key codes into the engine's own, and the
 * way the keyboard turns key events into pressed, down and released. Events are sent straight to
 * Zo::handleEvent, then a frame at a later time makes them visible. Each key has its own slot, and
 * one more stands for any key.
 */
#include "support/ZoRig.h"

#include "zokr/Zo.h"
#include "zokr/input/ZoKey.h"
#include "zokr/input/ZoKeyboard.h"

#include "platform/app/sdl/SdlAppRuntime.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using plat::AppEvent;
using plat::AppEventType;
using strelltest::ProbeState;
using strelltest::ZoRig;
using zokr::Zo;
using zokr::ZoKey;

namespace {

void keyDown(uint32_t code) { Zo::handleEvent(AppEvent::key(AppEventType::KeyDown, code)); }
void keyUp(uint32_t code) { Zo::handleEvent(AppEvent::key(AppEventType::KeyUp, code)); }

} // namespace

TEST(ZoKeyboard, DesktopKeysArriveAsTheVirtualKeyCodes)
{
    struct Case {
        int sdl;
        uint32_t code;
    };
    // Several physical keys may share one code: the left shift gives SHIFT and the right control
    // gives CONTROL. The digits of the number pad keep codes of their own.
    const Case cases[] = {
        {SDLK_a, ZoKey::A},           {SDLK_z, ZoKey::Z},
        {SDLK_0, ZoKey::ZERO},        {SDLK_9, ZoKey::NINE},
        {SDLK_KP_0, ZoKey::NUMPADZERO}, {SDLK_KP_9, ZoKey::NUMPADNINE},
        {SDLK_F1, ZoKey::F1},         {SDLK_F12, ZoKey::F12},
        {SDLK_LEFT, ZoKey::LEFT},     {SDLK_DOWN, ZoKey::DOWN},
        {SDLK_RETURN, ZoKey::ENTER},  {SDLK_SPACE, ZoKey::SPACE},
        {SDLK_LSHIFT, ZoKey::SHIFT},  {SDLK_RCTRL, ZoKey::CONTROL},
        {SDLK_KP_PLUS, ZoKey::NUMPADPLUS}, {SDLK_KP_DIVIDE, ZoKey::NUMPADSLASH},
        {SDLK_SEMICOLON, ZoKey::SEMICOLON}, {SDLK_EQUALS, ZoKey::PLUS},
        {SDLK_BACKQUOTE, ZoKey::GRAVE}, {SDLK_QUOTE, ZoKey::QUOTE},
        // Escape is the phone's back key, which the keyboard does not keep.
        {SDLK_ESCAPE, AppEvent::KEY_BACK},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::SdlAppRuntime::virtualKeyCode(c.sdl), c.code) << SDL_GetKeyName(c.sdl);
}

TEST(ZoKeyboard, KeysStampTheirSlotAndTheAnySlot)
{
    ZoRig rig;
    auto trace = std::make_shared<std::vector<std::string>>();
    rig.start(std::make_shared<ProbeState>("s", trace));
    const zokr::ZoKeyDevice& keys = *Zo::keys();
    rig.frameAt(16);
    keyDown(ZoKey::A);
    // The times passed to frameAt must grow, since pressed and released hold only for the first
    // frame after their event.
    rig.frameAt(32);
    EXPECT_TRUE(keys.pressed(ZoKey::A));
    EXPECT_TRUE(keys.down(ZoKey::A));
    EXPECT_TRUE(keys.pressed(ZoKey::ANY));
    // The auto-repeat of a held key changes nothing.
    keyDown(ZoKey::A);
    // If the repeat renewed the stamp, pressed would be true again here.
    rig.frameAt(48);
    EXPECT_FALSE(keys.pressed(ZoKey::A));
    EXPECT_TRUE(keys.down(ZoKey::A));
    keyUp(ZoKey::A);
    rig.frameAt(64);
    EXPECT_TRUE(keys.released(ZoKey::A));
    EXPECT_FALSE(keys.down(ZoKey::A));
    // The any slot keeps the last press until releaseAll and is never released.
    EXPECT_TRUE(keys.down(ZoKey::ANY));
    EXPECT_FALSE(keys.released(ZoKey::ANY));
    // One frame later the release is old news as well.
    rig.frameAt(80);
    EXPECT_FALSE(keys.released(ZoKey::A));

    // Codes of 223 and more are dropped; the back key still reaches the top state.
    keyDown(AppEvent::KEY_BACK);
    keyDown(223);
    rig.frameAt(96);
    // Neither key touched the any slot, or it would count as pressed in this frame.
    EXPECT_FALSE(keys.pressed(ZoKey::ANY));
    EXPECT_FALSE(keys.down(223));
    EXPECT_EQ(std::count(trace->begin(), trace->end(), "s.back"), 1);

    // Focus loss clears every stamp.
    keyDown(ZoKey::SPACE);
    Zo::handleEvent(AppEvent::of(AppEventType::FocusLost));
    // Read without a frame in between: the loss of focus takes effect at once, even for the any
    // slot, which had stayed down since the first key.
    EXPECT_FALSE(keys.down(ZoKey::SPACE));
    EXPECT_FALSE(keys.down(ZoKey::ANY));
}

/*
 * Adds a canvas-sized sprite that begins fully transparent, then starts its half-second fade.
 */
#include "zokr/ZoPauseState.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

namespace zokr {

void ZoPauseState::create()
{
    auto curtain = std::make_shared<ZoSprite>();
    curtain->create(int(Zo::width), int(Zo::height), CURTAIN);
    curtain->setAlpha(0);
    add(curtain);
    curtain->fadeIn(FADE_MS);
}

} // namespace zokr

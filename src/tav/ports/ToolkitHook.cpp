/*
 * Forwards the engine's sound calls to SoundManager's static functions and keeps no state itself.
 */
#include "tav/ports/ToolkitHook.h"

#include "platform/audio/SoundManager.h"

namespace tav {

void ToolkitHook::updateSounds()
{
    plat::SoundManager::update();
}

void ToolkitHook::pauseSounds()
{
    plat::SoundManager::pauseAll();
}

void ToolkitHook::resumeSounds()
{
    plat::SoundManager::resumeAll();
}

} // namespace tav

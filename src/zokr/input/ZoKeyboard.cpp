#include "zokr/input/ZoKeyboard.h"

#include "zokr/input/ZoKey.h"

namespace zokr {

ZoKeyboard::ZoKeyboard() : ZoInput(NUM_INPUTS) {}

void ZoKeyboard::onKeyDown(uint32_t keyCode)
{
    if (keyCode >= NUM_INPUTS)
        return;
    // The auto-repeat of a held key changes nothing.
    if (keys[keyCode] > 0)
        return;
    keys[keyCode] = stamp();
    keys[ZoKey::ANY] = stamp();
}

void ZoKeyboard::onKeyUp(uint32_t keyCode)
{
    // The any-key slot keeps its last press until releaseAll.
    if (keyCode >= NUM_INPUTS || keyCode == ZoKey::ANY)
        return;
    keys[keyCode] = upStamp();
}

} // namespace zokr

// One ability icon by effect id; it draws nothing until its picture has arrived.
#pragma once

#include "zokr/ZoSprite.h"

#include <cstdint>

namespace tav {

class AbilityIconSprite : public zokr::ZoSprite {
public:
    explicit AbilityIconSprite(int32_t efxId);
    // Asks for the picture; an answer after dispose is dropped.
    void load();

    const int32_t efxId;
};

} // namespace tav

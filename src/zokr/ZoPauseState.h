// The engine's stock pause screen: a dark full-canvas curtain fading in.
#pragma once

#include "zokr/ZoState.h"

namespace zokr {

class ZoPauseState : public ZoState {
public:
    static constexpr uint32_t CURTAIN = 0xBB000000;
    static constexpr double FADE_MS = 500;

    void create() override;
};

} // namespace zokr

// A named frame animation of a sprite: frame indices shown at a frame rate, looped or not.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zokr {

struct ZoAnimation {
    std::string name;
    std::vector<uint32_t> frames;
    unsigned framerate = 15;
    bool looped = true;
    std::function<void()> callback;

    void dispose() { frames.clear(); }
};

} // namespace zokr

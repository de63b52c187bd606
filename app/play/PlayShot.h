// A step's screenshot: the canvas as the last frame left it, written as a canvas-sized PNG.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace plat {
class GpuContext;
}

namespace play {

class PlayShot {
public:
    struct Canvas {
        // The context the frames draw on; null while there is none.
        std::function<plat::GpuContext*()> context;
        int width = 0;
        int height = 0;
    };

    // Writes the canvas to `file`: empty when it did, else what a maintainer needs to know of why
    // not, so that a shot is never passed over without a word.
    static std::string take(const Canvas& canvas, const std::filesystem::path& file);
};

} // namespace play

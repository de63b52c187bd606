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
    // How many frames a shot lets run while no canvas is there (a context being replaced comes
    // back within a frame or two) before it gives the shot up.
    static constexpr int WAIT_FRAMES = 120;

    struct Canvas {
        // The context the frames draw on; null while there is none.
        std::function<plat::GpuContext*()> context;
        // Runs one frame of the program.
        std::function<void()> frame;
        int width = 0;
        int height = 0;
    };

    // Writes the canvas to `file`: empty when it did, else what a maintainer needs to know of why
    // not, so that a shot is never passed over without a word.
    static std::string take(const Canvas& canvas, const std::filesystem::path& file);
};

} // namespace play

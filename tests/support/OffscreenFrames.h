// Rigs built while an OffscreenFrames lives draw on the offscreen GL context instead of recording,
// so that a whole screen of a net or end-to-end test can be read back as a frame.
#pragma once

namespace strelltest {

struct OffscreenFrames {
    OffscreenFrames() { active() = true; }
    ~OffscreenFrames() { active() = false; }
    OffscreenFrames(const OffscreenFrames&) = delete;
    OffscreenFrames& operator=(const OffscreenFrames&) = delete;

    static bool& active()
    {
        static bool on = false;
        return on;
    }
};

} // namespace strelltest

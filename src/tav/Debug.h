// The developer's read-out of frame rate and memory and the on-screen debug text. The shipped build
// never creates the read-out, so only the debug log sees debugText there.
#pragma once

#include "platform/process/ProcessReset.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tav {

class Debug {
public:
    static constexpr int WIDTH = 80;
    static constexpr int HEIGHT = 41;
    static constexpr double SCALE = 1.5;
    // Below the top of the stage, times the zoom.
    static constexpr double TOP = 70;
    struct Colors {
        static constexpr uint32_t BACKGROUND = 0x000033;
        static constexpr uint32_t FPS = 0xFFFF00;
        static constexpr uint32_t MEMORY = 0x00FFFF;
        static constexpr uint32_t PEAK = 0xFF0070;
        static constexpr uint32_t SPARE = 0x00FF00;
    };
    // Bytes to the read-out's unit (about MiB).
    static constexpr double MEMORY_FACTOR = 9.54e-7;

    // Creates the read-out, which counts frames from then on.
    static void init();
    static bool isEnabled();
    static Debug* singleton() { return instance_.get(); }

    // One frame at the timer value; a new sample when more than 1000 ms passed since the last one.
    void onFrame(uint32_t timerMs, unsigned stageFrameRate);
    // A tap hides the read-out and takes it and the debug text off the stage.
    void tap();
    // "FPS  : ", "MEM  : ", "MAX  : " and "C_MEM: " lines of the last sample.
    const std::array<std::string, 4>& lines() const { return lines_; }

    static void setupDebugText();
    // Always to the debug log as "[DEBUG] " + text; into the text field when there is one.
    static void debugText(const std::string& text);
    static void clearDebugText();
    // The text field's content while it is on the stage; none otherwise.
    static std::optional<std::string> debugTextShown();

    static void resetForTests();
    static inline const plat::ProcessReset processReset{&resetForTests};

private:
    static double megabytes(double bytes);

    static inline std::unique_ptr<Debug> instance_;
    static inline std::optional<std::string> textField_;
    static inline bool textFieldShown_ = false;

    bool visible_ = true;
    unsigned frames_ = 0;
    uint32_t lastSample_ = 0;
    bool sampled_ = false;
    double memory_ = 0;
    double peak_ = 0;
    double total_ = 0;
    std::array<std::string, 4> lines_;
};

} // namespace tav

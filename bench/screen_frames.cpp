// Every screen's frame on the offscreen GPU, in the client as scripts/run ships it: the play
// bench/plays/screen-frames.play opens each screen and measures it, and this prints, for each, the
// CPU time of one frame drawn without pacing and its draw calls, against the frame's budget at
// the client's 60 frames a second.
#include "PlayMeasures.h"

#include <cstdio>

int main()
{
    constexpr double BUDGET_MS = 1000.0 / 60.0;
    const auto measures = strellbench::runPlayMeasures("screen-frames");
    if (!measures)
        return 1;
    std::printf("%-14s %-26s %14s %16s %10s\n", "screen", "state on top", "CPU ms/frame", "draws/frame", "budget");
    int over = 0;
    for (const auto& m : *measures) {
        const bool within = m.cpuMsPerFrame <= BUDGET_MS;
        over += within ? 0 : 1;
        std::printf("%-14s %-26s %14.2f %16.1f %6.1f ms %s\n", m.name.c_str(), m.top.c_str(), m.cpuMsPerFrame,
                    m.drawsPerFrame, BUDGET_MS, within ? "within" : "OVER");
    }
    std::printf("%zu screens, %d over the %.1f ms budget (CPU time of every thread of the process over the frames "
                "drawn one after another)\n", measures->size(), over, BUDGET_MS);
    return 0;
}

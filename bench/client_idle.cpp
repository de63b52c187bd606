// The client as scripts/run ships it, idle at the title, at the world map and after each of ten
// battles: the share of a core it takes at its frame rate when every frame is drawn (as in a
// window, and as a headless run did before it stopped drawing frames nobody sees) and headless,
// and its resident memory at each of those points, with how far the memory moved from the first
// battle to the last.
// Runs the play bench/plays/idle-and-battles.play through scripts/run on this build and reports
// what its measure steps wrote.
#include "PlayMeasures.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

int main()
{
    const auto measures = strellbench::runPlayMeasures("idle-and-battles");
    if (!measures)
        return 1;
    std::printf("%-16s %-20s %14s %16s %8s %14s\n", "measure", "screen", "window cores", "headless cores", "RSS MB",
                "unpaced cores");
    std::map<std::string, int> seen;
    std::vector<long> afterBattles;
    for (const auto& m : *measures) {
        // A measure taken again and again (after each battle) is numbered in its order.
        const int n = ++seen[m.name];
        const std::string shown = n > 1 || m.name == "after-battle" ? m.name + " " + std::to_string(n) : m.name;
        std::printf("%-16s %-20s %14.2f %16.2f %8ld %14.2f\n", shown.c_str(), m.top.c_str(), m.windowCores,
                    m.headlessCores, m.rssMb, m.unpacedCores);
        if (m.name == "after-battle")
            afterBattles.push_back(m.rssMb);
    }
    if (afterBattles.size() >= 2) {
        long largestStep = 0;
        for (size_t i = 1; i < afterBattles.size(); ++i)
            largestStep = std::max(largestStep, afterBattles[i] - afterBattles[i - 1]);
        std::printf("RSS after battle 1: %ld MB, after battle %zu: %ld MB (%+ld MB, %+.1f MB a battle; largest step %+ld MB)\n",
                    afterBattles.front(), afterBattles.size(), afterBattles.back(), afterBattles.back() - afterBattles.front(),
                    double(afterBattles.back() - afterBattles.front()) / double(afterBattles.size() - 1), largestStep);
    }
    std::printf("(before pacing every run drew frames one after another: unpaced; now a window draws every frame at "
                "the frame rate: window; a headless run updates at the frame rate and draws none: headless)\n");
    return 0;
}

// A benchmark of the whole client, as scripts/run ships it: a play of bench/plays/ run on this
// build, and what its measure steps wrote (docs/play.md).
#pragma once

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace strellbench {

// One line of measures.txt: the measure's name, the state on top and its figures.
struct PlayMeasure {
    std::string name;
    std::string top;
    double windowCores = 0;
    double headlessCores = 0;
    long rssMb = 0;
    long heapMb = 0;
    double unpacedCores = 0;
    double cpuMsPerFrame = 0;
    double mainCpuMsPerFrame = 0;
    double wallMsMedian = 0;
    double wallMsP95 = 0;
    double wallMsWorst = 0;
    double drawsPerFrame = 0;
    long textures = 0;
};

// Runs bench/plays/NAME.play and reads its measures; none when the play wrote none. The play's own
// verdict (a missing picture, say) does not make the figures wrong, so it is only logged.
inline std::optional<std::vector<PlayMeasure>> runPlayMeasures(const std::string& play)
{
    const std::string build = STRELL_BINARY_DIR;
    const std::string log = build + "/bench-" + play + ".log";
    const std::string command = "env STRELL_RUN_BUILD=" + build + " STRELL_RUN_PREBUILT=1 " + std::string(STRELL_SOURCE_DIR)
        + "/scripts/run --script " + std::string(STRELL_SOURCE_DIR) + "/bench/plays/" + play + ".play > " + log + " 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(build + "/play/" + play + "/measures.txt");
    if (!in) {
        std::cerr << play << ": the play wrote no measures (status " << status << "); see " << log << "\n";
        return std::nullopt;
    }
    std::vector<PlayMeasure> measures;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        PlayMeasure m;
        words >> m.name;
        for (std::string key; words >> key;) {
            if (key == "top") words >> m.top;
            else if (key == "window-cores") words >> m.windowCores;
            else if (key == "headless-cores") words >> m.headlessCores;
            else if (key == "rss-mb") words >> m.rssMb;
            else if (key == "heap-mb") words >> m.heapMb;
            else if (key == "unpaced-cores") words >> m.unpacedCores;
            else if (key == "cpu-ms-per-frame") words >> m.cpuMsPerFrame;
            else if (key == "main-cpu-ms-per-frame") words >> m.mainCpuMsPerFrame;
            else if (key == "wall-ms-median") words >> m.wallMsMedian;
            else if (key == "wall-ms-p95") words >> m.wallMsP95;
            else if (key == "wall-ms-worst") words >> m.wallMsWorst;
            else if (key == "draws-per-frame") words >> m.drawsPerFrame;
            else if (key == "textures") words >> m.textures;
        }
        measures.push_back(m);
    }
    return measures;
}

} // namespace strellbench

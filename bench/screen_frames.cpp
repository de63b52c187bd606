// Every screen's frame on the offscreen GPU, in the client as scripts/run ships it: the play
// bench/plays/screen-frames.play opens each screen and measures it, and this prints, for each, the
// wall time of one frame drawn without pacing (from its start until the GPU finished it: the
// median and the worst of the frames measured, and the 95th percentile), the CPU time of the main
// thread and of the whole process over such a frame, and its draw calls, against the frame's
// budget at the client's 60 frames a second. The budget is judged on the median wall time.
//
// `bench_screen_frames [ROUNDS]` plays the screens ROUNDS times (1 by default) and prints, for
// each figure, the median over the rounds: the machine is shared, and one round may meet a busy
// moment.
#include "PlayMeasures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::string loadAverage()
{
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

} // namespace

int main(int argc, char** argv)
{
    constexpr double BUDGET_MS = 1000.0 / 60.0;
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    std::vector<std::vector<strellbench::PlayMeasure>> played;
    for (int round = 0; round < rounds; ++round) {
        std::printf("round %d of %d, load %s\n", round + 1, rounds, loadAverage().c_str());
        std::fflush(stdout);
        auto measures = strellbench::runPlayMeasures("screen-frames");
        if (!measures)
            return 1;
        played.push_back(std::move(*measures));
    }
    std::printf("load after the rounds %s\n", loadAverage().c_str());

    // The screens in the order of the first round; a round that missed one leaves it out of its median.
    using Figure = std::function<double(const strellbench::PlayMeasure&)>;
    auto medianOf = [&](const std::string& name, const Figure& figure) {
        std::vector<double> values;
        for (const auto& round : played)
            for (const auto& m : round)
                if (m.name == name)
                    values.push_back(figure(m));
        return median(values);
    };

    std::printf("%-12s %-22s %21s %8s %9s %9s %7s %10s %s\n", "screen", "state on top", "wall ms median/worst",
                "p95", "main CPU", "all CPU", "draws", "budget", "");
    int beyond = 0;
    for (const auto& m : played.front()) {
        const double wall = medianOf(m.name, [](const auto& x) { return x.wallMsMedian; });
        const double worst = medianOf(m.name, [](const auto& x) { return x.wallMsWorst; });
        const double p95 = medianOf(m.name, [](const auto& x) { return x.wallMsP95; });
        const double mainCpu = medianOf(m.name, [](const auto& x) { return x.mainCpuMsPerFrame; });
        const double cpu = medianOf(m.name, [](const auto& x) { return x.cpuMsPerFrame; });
        const double draws = medianOf(m.name, [](const auto& x) { return x.drawsPerFrame; });
        const bool within = wall <= BUDGET_MS;
        beyond += within ? 0 : 1;
        std::printf("%-12s %-22s %11.2f / %7.2f %8.2f %9.2f %9.2f %7.1f %7.1f ms %s\n", m.name.c_str(), m.top.c_str(),
                    wall, worst, p95, mainCpu, cpu, draws, BUDGET_MS, within ? "within" : "BEYOND");
    }
    std::printf("%zu screens, %d beyond the %.1f ms budget (the median wall time of a frame drawn without pacing, "
                "until the GPU finished it; the median of %d round(s))\n",
                played.front().size(), beyond, BUDGET_MS, rounds);
    return 0;
}

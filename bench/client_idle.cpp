// The client as scripts/run ships it, idle at the title, at the world map and after each of ten
// battles: the share of a core it takes at its frame rate when every frame is drawn (as in a
// window, and as a headless run did before it stopped drawing frames nobody sees) and headless,
// and its resident memory at each of those points, with how far the memory moved from the first
// battle to the last.
// Runs the play bench/plays/idle-and-battles.play through scripts/run on this build and reports
// what its measure steps wrote.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

int main()
{
    const std::string build = STRELL_BINARY_DIR;
    const std::string command = "env STRELL_RUN_BUILD=" + build + " STRELL_RUN_PREBUILT=1 " + std::string(STRELL_SOURCE_DIR)
        + "/scripts/run --script " + std::string(STRELL_SOURCE_DIR) + "/bench/plays/idle-and-battles.play > " + build
        + "/bench-client-idle.log 2>&1";
    // The play's own verdict (a missing picture, say) does not make the figures wrong.
    const int status = std::system(command.c_str());
    std::ifstream measures(build + "/play/idle-and-battles/measures.txt");
    if (!measures) {
        std::cerr << "client_idle: the play wrote no measures (status " << status << "); see " << build
                  << "/bench-client-idle.log\n";
        return 1;
    }
    std::printf("%-16s %-20s %14s %16s %8s %14s\n", "measure", "screen", "window cores", "headless cores", "RSS MB",
                "unpaced cores");
    std::map<std::string, int> seen;
    std::vector<long> afterBattles;
    for (std::string line; std::getline(measures, line);) {
        std::istringstream in(line);
        std::string name, topWord, top, windowWord, headlessWord, rssWord, unpacedWord;
        double window = 0, headless = 0, unpaced = 0;
        long rss = 0;
        in >> name >> topWord >> top >> windowWord >> window >> headlessWord >> headless >> rssWord >> rss >> unpacedWord
            >> unpaced;
        // A measure taken again and again (after each battle) is numbered in its order.
        const int n = ++seen[name];
        const std::string shown = n > 1 || name == "after-battle" ? name + " " + std::to_string(n) : name;
        std::printf("%-16s %-20s %14.2f %16.2f %8ld %14.2f\n", shown.c_str(), top.c_str(), window, headless, rss,
                    unpaced);
        if (name == "after-battle")
            afterBattles.push_back(rss);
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

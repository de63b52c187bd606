// The client as scripts/run ships it, idle at the title, at the world map and after a battle: the
// share of a core it takes at its frame rate when every frame is drawn (as in a window, and as a
// headless run did before it stopped drawing frames nobody sees) and headless, and its resident
// memory at each of those points.
// Runs the play bench/plays/idle-and-battles.play through scripts/run on this build and reports
// what its measure steps wrote.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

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
    std::printf("%-16s %-20s %14s %16s %8s\n", "measure", "screen", "window cores", "headless cores", "RSS MB");
    for (std::string line; std::getline(measures, line);) {
        std::istringstream in(line);
        std::string name, topWord, top, windowWord, headlessWord, rssWord;
        double window = 0, headless = 0;
        long rss = 0;
        in >> name >> topWord >> top >> windowWord >> window >> headlessWord >> headless >> rssWord >> rss;
        std::printf("%-16s %-20s %14.2f %16.2f %8ld\n", name.c_str(), top.c_str(), window, headless, rss);
    }
    std::printf("(window: every frame drawn at the frame rate, as before for headless runs too; headless: frames "
                "updated, none drawn)\n");
    return 0;
}

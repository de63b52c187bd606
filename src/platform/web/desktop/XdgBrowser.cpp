/*
 * Checks an address, makes sure a display exists, then starts xdg-open as a child process and
 * returns without waiting. The child's id is kept in started_ until a later sweep collects it.
 */
#include "platform/web/desktop/XdgBrowser.h"

#include <cstdlib>
#include <iostream>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace plat {

bool XdgBrowser::isOpenable(const std::string& url)
{
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!web)
        return false;
    // Rejects the space, control bytes and DEL. The unsigned type matters: bytes of 0x80 and above
    // would be negative as signed chars and fail the first test.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F)
            return false;
    return true;
}

bool XdgBrowser::open(const std::string& url)
{
    if (!isOpenable(url)) {
        std::cerr << "browser: refused to open " << url.size() << " characters\n";
        return false;
    }
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!(display && *display) && !(wayland && *wayland)) {
        std::cerr << "browser: no display to open " << url << "\n";
        return false;
    }
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        std::cerr << "browser: xdg-open could not be started for " << url << "\n";
        return false;
    }
    // xdg-open hands the page to the browser and ends; it is reaped on a later call, so the
    // frame never waits for it.
    started_.push_back(pid);
    reap();
    return true;
}

void XdgBrowser::reap()
{
    // Zero means the child is still running and stays listed. Its pid or -1 drops it, since
    // nothing is left to wait for.
    std::erase_if(started_, [](pid_t pid) {
        int status = 0;
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

} // namespace plat

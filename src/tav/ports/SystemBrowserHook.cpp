#include "tav/ports/SystemBrowserHook.h"

#include "zokr/ZoLogger.h"

#include <cstdlib>
#include <vector>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace tav {

bool SystemBrowserHook::isOpenable(const std::string& url)
{
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!web)
        return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F)
            return false;
    return true;
}

void SystemBrowserHook::openURL(const std::string& url)
{
    if (!isOpenable(url)) {
        zokr::ZoLogger::writeDebugLog("browser: refused to open " + std::to_string(url.size()) + " characters");
        return;
    }
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!(display && *display) && !(wayland && *wayland)) {
        zokr::ZoLogger::writeDebugLog("browser: no display to open " + url);
        return;
    }
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        zokr::ZoLogger::writeDebugLog("browser: xdg-open could not be started for " + url);
        return;
    }
    // xdg-open hands the page to the browser and ends; it is reaped on a later call, so the
    // frame never waits for it.
    started_.push_back(pid);
    reap();
}

void SystemBrowserHook::reap()
{
    std::erase_if(started_, [](pid_t pid) {
        int status = 0;
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

} // namespace tav

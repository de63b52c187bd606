// Opens web pages in the desktop's browser (xdg-open). Only http and https addresses without
// blanks or control characters go out, and as a single argument: no shell ever sees them.
#pragma once

#include "zokr/ZoHooks.h"

#include <sys/types.h>
#include <vector>

namespace tav {

class SystemBrowserHook : public zokr::ZoBrowserHook {
public:
    void openURL(const std::string& url) override;
    static bool isOpenable(const std::string& url);

private:
    void reap();

    std::vector<pid_t> started_;
};

} // namespace tav

// Opens web pages in the desktop's browser through xdg-open. Only http and https addresses without
// blanks or control characters go out, and as a single argument: no shell ever sees them.
#pragma once

#include "platform/web/Browser.h"

#include <sys/types.h>
#include <vector>

namespace plat {

class XdgBrowser : public Browser {
public:
    static bool isOpenable(const std::string& url);
    bool open(const std::string& url) override;

private:
    void reap();

    std::vector<pid_t> started_;
};

} // namespace plat

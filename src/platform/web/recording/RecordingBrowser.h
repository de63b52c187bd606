// A browser that only notes the addresses it is handed, for tests and headless runs.
#pragma once

#include "platform/web/Browser.h"

#include <string>
#include <vector>

namespace plat {

class RecordingBrowser : public Browser {
public:
    bool open(const std::string& url) override
    {
        opened.push_back(url);
        return accepts;
    }

    std::vector<std::string> opened;
    // What open answers.
    bool accepts = true;
};

} // namespace plat

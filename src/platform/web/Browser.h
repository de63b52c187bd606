// The system's web browser: hands a page to the program the desktop opens web addresses with.
#pragma once

#include <string>

namespace plat {

class Browser {
public:
    virtual ~Browser() = default;
    // Whether the page went to the browser; an address the backend refuses goes nowhere.
    virtual bool open(const std::string& url) = 0;
};

} // namespace plat

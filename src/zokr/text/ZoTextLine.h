// One line of a laid-out text: its characters, codes included, and its measured width.
#pragma once

#include <string>

namespace zokr {

struct ZoTextLine {
    std::string text;
    int width = 0;

    ZoTextLine() = default;
    ZoTextLine(std::string t, int w) : text(std::move(t)), width(w) {}
    bool operator==(const ZoTextLine&) const = default;
};

} // namespace zokr

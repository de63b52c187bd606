// Keeps only the first or the last lines of a long text.
#pragma once

namespace zokr {

struct ZoTextLimitStrategy {
    static constexpr unsigned START = 0;
    static constexpr unsigned END = 1;

    unsigned limit = 0;
    unsigned keepType = END;

    explicit ZoTextLimitStrategy(unsigned l, unsigned keep = END) : limit(l), keepType(keep) {}
};

} // namespace zokr

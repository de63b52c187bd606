// A table of time stamps, one slot per input, telling whether each input is down, went down during
// the last frame or went up during the last frame.
#pragma once

#include <cstdint>
#include <vector>

namespace zokr {

class ZoInput {
public:
    explicit ZoInput(unsigned inputs);
    virtual ~ZoInput() = default;

    // A slot holds the frame's realTime at which the input last went down, the negated realTime at
    // which it last went up, or 0 when nothing happened since the last releaseAll.
    std::vector<int32_t> keys;

    bool down(uint32_t key) const;
    bool held(uint32_t key) const { return down(key); }
    bool pressed(uint32_t key) const;
    bool released(uint32_t key) const;
    void releaseAll();

protected:
    // The stamp that events arriving now carry: the start of the last frame.
    static int32_t stamp();
    // The negated stamp, wrapping like the clock.
    static int32_t upStamp();
    int32_t slot(uint32_t key) const { return key < keys.size() ? keys[key] : 0; }

private:
    static bool inLastFrame(int64_t time);
};

} // namespace zokr

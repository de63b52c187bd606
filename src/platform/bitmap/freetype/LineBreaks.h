// Where a wrapped line may end: after a run of spaces, between the characters of Chinese and
// Japanese text (but not before closing marks or small kana, after opening ones, nor between a
// number and the counter that follows it), after a hyphen inside a word,
// and between Thai words as the Thai dictionary finds them (Thai is written without spaces).
#pragma once

#include "platform/process/ProcessReset.h"

#include <vector>

namespace plat {

class LineBreaks {
public:
    // Element i is true when a line may start at character i (never for i = 0).
    static std::vector<bool> opportunities(const std::vector<char32_t>& text);
    static bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000' || c == U'\u00A0'; }
    static void resetForTests();
    static inline const ProcessReset processReset{&resetForTests};
};

} // namespace plat

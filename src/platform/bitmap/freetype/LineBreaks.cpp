/*
 * Marks break positions in two passes: pairwise rules over neighbouring characters, then
 * dictionary word boundaries inside each Thai run. The second pass only adds breaks. The Thai
 * breaker is created on first use and shared by later calls until resetForTests() drops it.
 */
#include "platform/bitmap/freetype/LineBreaks.h"

#include <thai/thwbrk.h>

#include <algorithm>
#include <cwchar>
#include <memory>
#include <string_view>

namespace plat {

namespace {

bool isThai(char32_t c)
{
    return c >= 0x0E00 && c <= 0x0E7F;
}

// Ideographs, kana and full-width forms: text in which any character boundary may end a line.
bool isIdeographic(char32_t c)
{
    // Hangul syllables lie outside these ranges, so Korean text breaks at its spaces.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F)
        || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool noBreakBefore(char32_t c)
{
    static constexpr std::u32string_view marks = U"、。，．・：；？！ー）」』】〕〉》〙〗｝］’”…‥ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々〻゛゜ヽヾゝゞ)]},.!?:;%'\"";
    return marks.find(c) != std::u32string_view::npos;
}

bool noBreakAfter(char32_t c)
{
    static constexpr std::u32string_view marks = U"（「『【〔〈《〘〖｛［‘“([{";
    return marks.find(c) != std::u32string_view::npos;
}

bool isDigit(char32_t c)
{
    return (c >= U'0' && c <= U'9') || (c >= U'０' && c <= U'９');
}

// A number keeps the counter or unit written after it ("2枚", "３０分"), as it keeps its own digits.
bool holdsNext(char32_t before, char32_t at)
{
    // In "30分" both the 3-0 and 0-分 boundaries are held. An opening bracket after a digit is let
    // go, so "3（" may still break before the bracket.
    return isDigit(before) && (isDigit(at) || isIdeographic(at)) && !noBreakAfter(at);
}

struct ThaiBreakerDeleter {
    void operator()(ThBrk* brk) const { th_brk_delete(brk); }
};

std::unique_ptr<ThBrk, ThaiBreakerDeleter>& thaiBreaker()
{
    static std::unique_ptr<ThBrk, ThaiBreakerDeleter> brk;
    return brk;
}

void markThaiWords(const std::vector<char32_t>& text, size_t start, size_t end, std::vector<bool>& out)
{
    auto& brk = thaiBreaker();
    if (!brk)
        brk.reset(th_brk_new(nullptr));
    // Without a breaker the Thai run simply gets no breaks, and the next run tries to create one
    // again.
    if (!brk)
        return;
    std::vector<thwchar_t> run(text.begin() + long(start), text.begin() + long(end));
    run.push_back(0);
    std::vector<int> positions(end - start + 1);
    const int found = th_brk_wc_find_breaks(brk.get(), run.data(), positions.data(), positions.size());
    for (int k = 0; k < found; ++k) {
        // Positions count from the start of the run: 3 in a run starting at 10 means character 13.
        // The run's own edges are left to the pairwise rules.
        const size_t at = start + size_t(positions[size_t(k)]);
        if (at > start && at < end)
            out[at] = true;
    }
}

} // namespace

std::vector<bool> LineBreaks::opportunities(const std::vector<char32_t>& text)
{
    std::vector<bool> out(text.size(), false);
    for (size_t i = 1; i < text.size(); ++i) {
        const char32_t before = text[i - 1], at = text[i];
        // No break goes before a space, so a run of spaces stays on the line it ends. This comes
        // before the mark rules, so after a space even a closing mark may start a line.
        if (isSpace(at))
            continue;
        if (isSpace(before)) {
            out[i] = true;
            continue;
        }
        if (noBreakBefore(at) || noBreakAfter(before) || holdsNext(before, at))
            continue;
        if (isIdeographic(before) || isIdeographic(at))
            out[i] = true;
        else if (before == U'-' && i >= 2 && !isSpace(text[i - 2]) && text[i - 2] != U'-')
            out[i] = true;
    }
    for (size_t i = 0; i < text.size();) {
        if (!isThai(text[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && isThai(text[end]))
            ++end;
        markThaiWords(text, i, end, out);
        i = end;
    }
    return out;
}

void LineBreaks::resetForTests()
{
    thaiBreaker().reset();
}

} // namespace plat

#include "zokr/text/ZoWrapText.h"

namespace zokr {

ZoWrapText::ZoWrapText(double x, double y, std::shared_ptr<ZoFont> font, std::string text, unsigned width,
                       std::string align, int32_t limitChars, bool wrap)
    : ZoTextModel(x, y, std::move(font), std::move(text), width, std::move(align), limitChars, "ZoWrapText"),
      wrap_(wrap)
{
    build();
}

std::vector<ZoTextLine> ZoWrapText::split(const std::string& text, const ZoFont& font, unsigned width,
                                          const ZoTextLimitStrategy* limitStrategy, bool wrap)
{
    std::vector<ZoTextLine> lines = wrap ? ZoTextLayout::wrap(text, font.glyphs(), width)
                                         : ZoTextLayout::measure(text, font.glyphs(), ZoTextFlavor::WRAP_TEXT);
    ZoTextLayout::keep(lines, limitStrategy);
    return lines;
}

bool ZoWrapText::endsWith(const std::string& input, const std::string& suffix)
{
    return input.size() >= suffix.size() && input.compare(input.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::vector<ZoTextLine> ZoWrapText::layoutLines()
{
    std::vector<ZoTextLine> lines = split(text(), *font, requestedWidth, limitStrategy ? &*limitStrategy : nullptr, wrap_);
    if (!limitStrategy)
        return lines;
    // The text becomes the lines kept. Each line's own closing newline is left out of the join, so
    // that rebuilding (a type-on rebuilds every step) keeps the text as it is instead of adding an
    // empty line after every line each time.
    std::string kept;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i].text;
        if (endsWith(line, "\n"))
            line.pop_back();
        kept += (i ? "\n" : "") + line;
    }
    replaceText(std::move(kept));
    return lines;
}

} // namespace zokr

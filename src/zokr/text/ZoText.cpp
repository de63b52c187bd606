/*
 * Supplies the line breaking for ZoTextModel: the whole text is measured into lines first, and the
 * letter limit, if there is one, is applied to those lines afterwards.
 */
#include "zokr/text/ZoText.h"

namespace zokr {

ZoText::ZoText(double x, double y, std::shared_ptr<ZoFont> font, std::string text, unsigned width, std::string align,
               int32_t limitChars)
    : ZoTextModel(x, y, std::move(font), std::move(text), width, std::move(align), limitChars, "ZoText")
{
    // Called here because a base constructor cannot reach this class's layoutLines().
    build();
}

std::vector<ZoTextLine> ZoText::split(const std::string& text, const ZoFont& font, unsigned,
                                      const ZoTextLimitStrategy* limitStrategy)
{
    std::vector<ZoTextLine> lines = ZoTextLayout::measure(text, font.glyphs(), ZoTextFlavor::TEXT);
    ZoTextLayout::keep(lines, limitStrategy);
    return lines;
}

std::vector<ZoTextLine> ZoText::layoutLines()
{
    return split(text(), *font, requestedWidth, limitStrategy ? &*limitStrategy : nullptr);
}

} // namespace zokr

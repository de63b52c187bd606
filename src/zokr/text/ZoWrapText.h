// A string on the GPU that can also wrap at its width: the talk lines of cut-scenes. Its inline
// codes toggle: a code turns on and stays in force, across lines, until the next code turns it off.
#pragma once

#include "zokr/text/ZoTextModel.h"

namespace zokr {

class ZoWrapText : public ZoTextModel {
public:
    ZoWrapText(double x, double y, std::shared_ptr<ZoFont> font, std::string text = "", unsigned width = 0,
               std::string align = "left", int32_t limitChars = NO_LETTER_LIMIT, bool wrap = false);

    // The lines of a text as this class lays them out; with wrap, broken to fit the width (0: none).
    static std::vector<ZoTextLine> split(const std::string& text, const ZoFont& font, unsigned width,
                                         const ZoTextLimitStrategy* limitStrategy = nullptr, bool wrap = false);
    static bool endsWith(const std::string& input, const std::string& suffix);
    std::string className() const override { return "ZoWrapText"; }

protected:
    std::vector<ZoTextLine> layoutLines() override;
    ZoTextFlavor flavor() const override { return ZoTextFlavor::WRAP_TEXT; }

private:
    bool wrap_ = false;
};

} // namespace zokr

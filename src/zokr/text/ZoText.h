// A string on the GPU, broken into lines only at its newlines: counters, captions, damage pop-ups.
// Inline codes recolour what follows them ("@[RED]", "@[]" for the base colour) or hold back a
// type-on ("@[WAIT5]"); a letter limit lays out only the first letters.
#pragma once

#include "zokr/text/ZoTextModel.h"

namespace zokr {

class ZoText : public ZoTextModel {
public:
    ZoText(double x, double y, std::shared_ptr<ZoFont> font, std::string text = "", unsigned width = 0,
           std::string align = "left", int32_t limitChars = NO_LETTER_LIMIT);

    // The lines of a text as this class lays them out; the width breaks no line.
    static std::vector<ZoTextLine> split(const std::string& text, const ZoFont& font, unsigned width,
                                         const ZoTextLimitStrategy* limitStrategy = nullptr);
    std::string className() const override { return "ZoText"; }

protected:
    std::vector<ZoTextLine> layoutLines() override;
    ZoTextFlavor flavor() const override { return ZoTextFlavor::TEXT; }
};

} // namespace zokr

/*
 * Runs ZoTextCode::parse over one table of code contents and compares what comes back. The kind is
 * checked for every row, the wait only for WAIT rows, and the packed colour with keepsAlpha only
 * for COLOR rows, so RESET and INVALID rows rest on the kind alone.
 */
#include "zokr/text/ZoTextCode.h"

#include <gtest/gtest.h>

using zokr::ZoTextCode;
using Kind = zokr::ZoTextCode::Kind;

TEST(ZoTextCode, ContentsAreReadInTheirOrderOfPrecedence)
{
    struct Case {
        const char* content;
        Kind kind;
        uint32_t argb = 0; // for colours: the expected colour as ARGB
        // True only for six-digit hex, which names no alpha; decimal triples and named colours
        // expect a full 0xFF and false.
        bool keepsAlpha = false;
        uint32_t wait = 0;
    };
    // Names match by case, so RED is a colour and red is not. Decimals put alpha last, eight hex
    // digits put it first, and a channel of 300 is capped at 255.
    const std::vector<Case> cases{
        {"WAIT5", Kind::WAIT, 0, false, 5},
        {"WAIT", Kind::WAIT, 0, false, 0},
        {"WAITx", Kind::WAIT, 0, false, 0},
        {"WAIT-3", Kind::WAIT, 0, false, 0},
        {"WAIT99999999999", Kind::WAIT, 0, false, 2147483647},
        {"RED", Kind::COLOR, 0xFFD90000},
        {"BLUE", Kind::COLOR, 0xFF006DD9},
        {"YELLOW", Kind::COLOR, 0xFFE57200},
        {"VIOLET", Kind::COLOR, 0xFF5C17E5},
        {"GRAY", Kind::COLOR, 0xFF666666},
        {"BLACK", Kind::COLOR, 0xFF333333},
        {"", Kind::RESET},
        {"255,128,0", Kind::COLOR, 0xFFFF8000},
        {"255,128,0,64", Kind::COLOR, 0x40FF8000},
        {"300,0,0", Kind::COLOR, 0xFFFF0000},
        {"FF8000", Kind::COLOR, 0xFFFF8000, true},
        {"80ff8000", Kind::COLOR, 0x80FF8000},
        // What no rule reads is invalid: never a colour made of garbage.
        {"red", Kind::INVALID},
        {"PURPLE", Kind::INVALID},
        {"12,34", Kind::INVALID},
        {"1,2,x", Kind::INVALID},
        {"1,2,3,4,5", Kind::INVALID},
        {"GGGGGG", Kind::INVALID},
        {"+12345", Kind::INVALID},
        {"12345", Kind::INVALID},
    };
    for (const Case& c : cases) {
        const ZoTextCode code = ZoTextCode::parse(c.content);
        EXPECT_EQ(code.kind, c.kind) << c.content;
        if (c.kind == Kind::WAIT) {
            EXPECT_EQ(code.wait, c.wait) << c.content;
        }
        if (c.kind != Kind::COLOR)
            continue;
        // The cast truncates, so 0.5 is added to round a channel that comes back slightly under
        // its whole number.
        const auto byte = [](double v) { return uint32_t(v * 255 + 0.5); };
        const uint32_t argb = byte(code.alpha) << 24 | byte(code.red) << 16 | byte(code.green) << 8 | byte(code.blue);
        EXPECT_EQ(argb, c.argb) << c.content;
        EXPECT_EQ(code.keepsAlpha, c.keepsAlpha) << c.content;
    }
    EXPECT_EQ(ZoTextCode::invalidMessage("PURPLE"), "Invalid color code in text: 'PURPLE'");
}

// The key codes that the runtime's key events carry (the common virtual-key codes).
#pragma once

#include <cstdint>

namespace zokr {

// Gives names to the numeric codes that key events are matched against. Everything is a
// compile-time constant, so no instance is needed. ZoKeyboard uses a code directly as an index
// into its stamp slots, so changing a number here changes which slot is read. The codes stand for
// keys and not for characters, even where the two agree.
struct ZoKey {
    // Not a key of its own: a key press that is not a repeat also stamps slot 0, so asking the
    // keyboard about this code asks about the last press of any key. Key-up events for it are
    // ignored.
    static constexpr uint32_t ANY = 0;

    // Equal to the ASCII capitals, so a letter's code is 65 plus its place counted from zero: C is
    // 65 + 2 = 67. Lowercase characters do not match; 'a' is 97, which is NUMPADONE here.
    static constexpr uint32_t A = 65;
    static constexpr uint32_t B = 66;
    static constexpr uint32_t C = 67;
    static constexpr uint32_t D = 68;
    static constexpr uint32_t E = 69;
    static constexpr uint32_t F = 70;
    static constexpr uint32_t G = 71;
    static constexpr uint32_t H = 72;
    static constexpr uint32_t I = 73;
    static constexpr uint32_t J = 74;
    static constexpr uint32_t K = 75;
    static constexpr uint32_t L = 76;
    static constexpr uint32_t M = 77;
    static constexpr uint32_t N = 78;
    static constexpr uint32_t O = 79;
    static constexpr uint32_t P = 80;
    static constexpr uint32_t Q = 81;
    static constexpr uint32_t R = 82;
    static constexpr uint32_t S = 83;
    static constexpr uint32_t T = 84;
    static constexpr uint32_t U = 85;
    static constexpr uint32_t V = 86;
    static constexpr uint32_t W = 87;
    static constexpr uint32_t X = 88;
    static constexpr uint32_t Y = 89;
    static constexpr uint32_t Z = 90;

    // The top-row digits equal their ASCII characters, 48 plus the digit.
    static constexpr uint32_t ZERO = 48;
    static constexpr uint32_t ONE = 49;
    static constexpr uint32_t TWO = 50;
    static constexpr uint32_t THREE = 51;
    static constexpr uint32_t FOUR = 52;
    static constexpr uint32_t FIVE = 53;
    static constexpr uint32_t SIX = 54;
    static constexpr uint32_t SEVEN = 55;
    static constexpr uint32_t EIGHT = 56;
    static constexpr uint32_t NINE = 57;

    // A separate run from the top row, 96 plus the digit, so a check for 5 on either needs both 53
    // and 101.
    static constexpr uint32_t NUMPADZERO = 96;
    static constexpr uint32_t NUMPADONE = 97;
    static constexpr uint32_t NUMPADTWO = 98;
    static constexpr uint32_t NUMPADTHREE = 99;
    static constexpr uint32_t NUMPADFOUR = 100;
    static constexpr uint32_t NUMPADFIVE = 101;
    static constexpr uint32_t NUMPADSIX = 102;
    static constexpr uint32_t NUMPADSEVEN = 103;
    static constexpr uint32_t NUMPADEIGHT = 104;
    static constexpr uint32_t NUMPADNINE = 105;

    // Key Fn is 111 + n, so F12 is 123.
    static constexpr uint32_t F1 = 112;
    static constexpr uint32_t F2 = 113;
    static constexpr uint32_t F3 = 114;
    static constexpr uint32_t F4 = 115;
    static constexpr uint32_t F5 = 116;
    static constexpr uint32_t F6 = 117;
    static constexpr uint32_t F7 = 118;
    static constexpr uint32_t F8 = 119;
    static constexpr uint32_t F9 = 120;
    static constexpr uint32_t F10 = 121;
    static constexpr uint32_t F11 = 122;
    static constexpr uint32_t F12 = 123;

    static constexpr uint32_t LEFT = 37;
    static constexpr uint32_t UP = 38;
    static constexpr uint32_t RIGHT = 39;
    static constexpr uint32_t DOWN = 40;

    static constexpr uint32_t BACKSPACE = 8;
    static constexpr uint32_t TAB = 9;
    static constexpr uint32_t ENTER = 13;
    static constexpr uint32_t SHIFT = 16;
    static constexpr uint32_t CONTROL = 17;
    static constexpr uint32_t ALT = 18;
    static constexpr uint32_t CAPSLOCK = 20;
    static constexpr uint32_t ESCAPE = 27;
    static constexpr uint32_t SPACE = 32;
    static constexpr uint32_t PAGEUP = 33;
    static constexpr uint32_t PAGEDOWN = 34;
    static constexpr uint32_t END = 35;
    static constexpr uint32_t HOME = 36;
    static constexpr uint32_t INSERT = 45;
    static constexpr uint32_t DELETE = 46;
    static constexpr uint32_t NUMPADPLUS = 107;
    static constexpr uint32_t NUMPADMINUS = 109;
    static constexpr uint32_t NUMPADPERIOD = 110;
    static constexpr uint32_t NUMPADSLASH = 111;
    // These codes do not follow ASCII: a period is 190, while the character '.' is 46, the code of
    // DELETE.
    static constexpr uint32_t SEMICOLON = 186;
    static constexpr uint32_t PLUS = 187;
    static constexpr uint32_t COMMA = 188;
    static constexpr uint32_t MINUS = 189;
    static constexpr uint32_t PERIOD = 190;
    static constexpr uint32_t SLASH = 191;
    static constexpr uint32_t GRAVE = 192;
    static constexpr uint32_t LEFTBRACKET = 219;
    static constexpr uint32_t BACKSLASH = 220;
    static constexpr uint32_t RIGHTBRACKET = 221;
    // The highest code here; 223 would already fall outside ZoKeyboard's slots and be dropped.
    static constexpr uint32_t QUOTE = 222;
};

} // namespace zokr

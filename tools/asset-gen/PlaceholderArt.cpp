#include "tools/asset-gen/PlaceholderArt.h"

#include "tools/asset-gen/Glyphs.h"
#include "tools/asset-gen/MachineArt.h"
#include "tools/asset-gen/Paint.h"
#include "tools/asset-gen/Words.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <stdexcept>

namespace assetgen {

namespace {

uint32_t fnv1a(const std::string& text)
{
    uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

// A small deterministic sequence for star fields and scattered details.
struct Dice {
    uint32_t state;
    double next()
    {
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 24);
    }
};

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Colour words in a picture's name ("btn_matorange", "mat_blue") pick its hue; other names keep
// the kind's own.
uint32_t namedColor(const std::string& name, uint32_t otherwise)
{
    // "slv" is the silver gacha ticket's, which would otherwise look like the gold one beside it.
    static const std::array<std::pair<const char*, uint32_t>, 14> words{{
        {"turquoise", 0xFF1ABC9C}, {"orange", 0xFFF2892B}, {"green", 0xFF3DAE55}, {"yellow", 0xFFF2C230},
        {"blue", 0xFF2F80ED},      {"pink", 0xFFE84D8A},   {"purple", 0xFF9B51E0}, {"red", 0xFFE03A3A},
        {"gray", 0xFF7D8796},      {"white", 0xFFF2F4F7},  {"black", 0xFF15171C},  {"gold", 0xFFE0A526},
        {"enemy", 0xFFE03A3A},     {"slv", 0xFFB8C4D6},
    }};
    for (const auto& [word, color] : words)
        if (contains(name, word))
            return color;
    return otherwise;
}

// The painter of one frame of a picture: the frame's box in the canvas and its index.
struct Frame {
    Paint& p;
    const Asset& a;
    double w, h;
    int index;
    int count;
};

using Style = std::function<void(plat::Bitmap& canvas, Frame& f)>;

constexpr uint32_t INK = 0xFF141821;
constexpr uint32_t PANEL = 0xFF1F2A44;
constexpr uint32_t STEEL = 0xFF8FA3BF;

Words::Style wordsFor(double h, uint32_t color = 0xFFFFFFFF)
{
    Words::Style s;
    s.color = color;
    s.outlineWidth = h >= 36 ? 3 : h >= 20 ? 2 : 1;
    s.maxSize = std::max(8.0, h * 0.62);
    return s;
}

void caption(plat::Bitmap& canvas, Frame& f, double x, double y, double w, double h, uint32_t color = 0xFFFFFFFF,
             double maxSize = 40, int outlineWidth = -1, double condense = 1)
{
    Words::Style style = wordsFor(h, color);
    style.maxSize = std::min(style.maxSize, maxSize);
    style.condense = condense;
    if (outlineWidth >= 0)
        style.outlineWidth = outlineWidth;
    Words::draw(canvas, f.a.caption, f.a.locale, int(x), int(y), int(w), int(h), style);
}

// --- backgrounds ----------------------------------------------------------------------------

void starField(Frame& f, uint32_t seed, int count)
{
    Dice dice{seed};
    for (int i = 0; i < count; ++i) {
        const double x = dice.next() * f.w, y = dice.next() * f.h, r = 0.4 + dice.next() * dice.next() * 1.8;
        f.p.disc(x, y, r, withAlpha(0xFFFFFFFF, 0.35 + 0.65 * dice.next()));
    }
}

void background(plat::Bitmap&, Frame& f)
{
    const uint32_t seed = fnv1a(f.a.label);
    const double hue = 220 + double(seed % 60);
    f.p.verticalGradient(hsv(hue, 0.7, 0.12), hsv(hue + 30, 0.6, 0.32));
    starField(f, seed, int(f.w * f.h / 2500));
    // A large planet's rim low on the horizon and a soft nebula.
    f.p.disc(f.w * 0.75, f.h * 0.35, f.h * 0.35, withAlpha(hsv(hue + 80, 0.6, 0.8), 0.18), withAlpha(hsv(hue, 0.6, 0.5), 0));
    f.p.disc(f.w * 0.5, f.h * 1.9, f.h * 1.1, hsv(hue + 150, 0.45, 0.35), hsv(hue + 170, 0.5, 0.55));
    f.p.ring(f.w * 0.5, f.h * 1.9, f.h * 1.1, 3, withAlpha(0xFFBFE6FF, 0.6));
}

// Ground below a skyline: each column solid below the line, its edge pixel covered in part.
void ground(Frame& f, uint32_t c, const std::function<double(double)>& skyline)
{
    for (int x = 0; x < int(f.w); ++x) {
        const double edge = skyline(x + 0.5);
        const int first = std::max(0, int(std::floor(edge)));
        if (first < int(f.h))
            f.p.blend(x, first, c, 1 - (edge - first));
        for (int y = first + 1; y < int(f.h); ++y)
            f.p.blend(x, y, c, 1);
    }
}

// A field's ground: sky and terrain bands, and nothing of a battle. The battle screen stamps its
// own cell frames over it, and the raid and match lobbies, the gacha, the shops and the garage lay
// their screens on the same picture.
void field(plat::Bitmap&, Frame& f)
{
    const uint32_t seed = fnv1a(f.a.label);
    const double hue = double(seed % 360);
    f.p.verticalGradient(hsv(hue + 200, 0.5, 0.25), hsv(hue + 180, 0.4, 0.5));
    starField(f, seed, 60);
    Dice dice{seed};
    // Hills and bands of ground from the horizon down, dark enough for the robos to stand out.
    for (int band = 0; band < 4; ++band) {
        const double top = f.h * (0.06 + band * 0.035);
        const uint32_t c = hsv(hue + band * 8, 0.3, 0.2 + band * 0.05);
        const double phase = dice.next() * 6, amp = 8 + dice.next() * 12;
        ground(f, c, [=](double x) { return top + amp * std::sin(x / 90 + phase); });
    }
}

void shutter(plat::Bitmap&, Frame& f)
{
    // The talk's shutters are light plates, for the dark words of a speaker's line written over the
    // lower one; the slide curtain's edge is as dark as the band the curtain joins it to.
    const bool plate = contains(f.a.label, "shutter");
    f.p.verticalGradient(plate ? 0xFFE3E7EE : 0xFF2B3140, plate ? 0xFFBCC4D0 : 0xFF151820);
    if (plate)
        for (double y = 48; y < f.h - 24; y += 64)
            f.p.line(0, y, f.w, y, 2, withAlpha(INK, 0.12));
    // Hazard stripes along the long edge that meets the other half; on a shutter they stay within
    // the 11 px above the speaker's name plate, which the talk layout puts just under that edge.
    const bool bottomEdge = !contains(f.a.label, "down");
    const double band = plate ? std::min(10.0, f.h * 0.2) : std::min(24.0, f.h * 0.2);
    const double y0 = bottomEdge ? f.h - band : 0;
    f.p.shape(0, y0, f.w, y0 + band,
              [=](double x, double y) {
                  const double stripe = std::fmod(x + y + 1000, 40.0);
                  return std::max(std::max(y0 - y, y - y0 - band), stripe < 20 ? -1.0 : 1.0);
              },
              0xFFF2C230);
    for (double x = 30; x < f.w; x += 120)
        f.p.disc(x, bottomEdge ? band : f.h - band, 4, plate ? 0xFF8E98A8 : 0xFF5B6478);
}

void warningBand(plat::Bitmap&, Frame& f)
{
    // The raid encounter scrolls its bands and jumps them back every WARNING_BAND_PERIOD px, so
    // the band repeats by that much and carries no word of its own: the warning's caption passes
    // over it.
    f.p.verticalGradient(withAlpha(0xFF6A1016, 0.92), withAlpha(0xFF32070B, 0.92));
    const double edge = std::min(16.0, f.h * 0.13);
    const double period = PlaceholderArt::WARNING_BAND_PERIOD / 2.0;
    const auto stripes = [period](double y0, double y1) {
        return [=](double x, double y) {
            const double stripe = std::fmod(x + y + 100 * period, period);
            return std::max(std::max(y0 - y, y - y1), stripe < period / 2 ? -1.0 : 1.0);
        };
    };
    f.p.shape(0, edge + 8, f.w, f.h - edge - 8, stripes(edge + 8, f.h - edge - 8), withAlpha(0xFFE03A3A, 0.45));
    f.p.shape(0, 0, f.w, edge, stripes(0, edge), 0xFFF2C230);
    f.p.shape(0, f.h - edge, f.w, f.h, stripes(f.h - edge, f.h), 0xFFF2C230);
}

// --- buttons, panels, frames ------------------------------------------------------------------

void buttonBody(Frame& f, uint32_t base, double r)
{
    // A darker lip under the face gives the pressed-in look its depth.
    f.p.roundRect(1, 1, f.w - 2, f.h - 2, r, INK);
    f.p.roundRect(2, 3, f.w - 4, f.h - 5, r - 1, darker(base, 0.45));
    f.p.roundRect(2, 2, f.w - 4, f.h - 7, r - 1, lighter(base, 0.2), darker(base, 0.1));
    f.p.roundRect(6, 4, f.w - 12, (f.h - 7) * 0.4, r * 0.7, withAlpha(0xFFFFFFFF, 0.28), withAlpha(0xFFFFFFFF, 0.05));
}

void buttonBody(Frame& f, uint32_t base) { buttonBody(f, base, std::min(f.h, f.w) * 0.3); }

uint32_t buttonColor(const std::string& name)
{
    static const std::array<uint32_t, 5> palette{0xFF2F80ED, 0xFFF2892B, 0xFF3DAE55, 0xFFE84D8A, 0xFF9B51E0};
    if (contains(name, "back") || contains(name, "cancel") || contains(name, "close"))
        return 0xFF7D8796;
    if (contains(name, "battle"))
        return 0xFFE0463A;
    return namedColor(name, palette[fnv1a(name) % palette.size()]);
}

void button(plat::Bitmap& canvas, Frame& f)
{
    buttonBody(f, buttonColor(f.a.label));
    const bool both = !f.a.glyph.empty() && !f.a.caption.empty();
    if (f.a.style == "button" && !f.a.glyph.empty() && f.w >= 1.6 * f.h) {
        // A wide button of glyph alone is a counter: its glyph at the left, the right kept clear
        // for the number the game writes on it (its caption, if the table has one, stays off).
        // The premium counter writes its amount centred from 28 px in, so the glyph ends before.
        Glyphs::draw(f.p, f.a.glyph, f.h * 0.3, (f.h - 4) / 2, f.h * 0.22, 0xFFFFFFFF);
    } else if (both && f.h >= 70) {
        // A square button of the map: the glyph above its word.
        Glyphs::draw(f.p, f.a.glyph, f.w / 2, f.h * 0.38, std::min(f.w, f.h) * 0.25, 0xFFFFFFFF);
        caption(canvas, f, 4, f.h * 0.62, f.w - 8, f.h * 0.3, 0xFFFFFFFF, 22);
    } else if (!f.a.caption.empty() && f.w < 90) {
        // A button as narrow as the menu's has no room to spare: its word takes the whole face,
        // with a thin outline and its letters a little narrower, or a word of four letters comes
        // out too small to read.
        caption(canvas, f, 2, 2, f.w - 4, f.h - 8, 0xFFFFFFFF, 40, 1, 0.72);
    } else if (!f.a.caption.empty()) {
        caption(canvas, f, 6, 2, f.w - 12, f.h - 8);
    } else if (!f.a.glyph.empty()) {
        Glyphs::draw(f.p, f.a.glyph, f.w / 2, (f.h - 4) / 2, std::min(f.w, f.h) * 0.32, 0xFFFFFFFF);
    }
}

void countdownButton(plat::Bitmap& canvas, Frame& f)
{
    // The glyph in the upper part, its word in the bottom rows: while a count-down runs the game
    // lays its plate there over the word and writes the count-down on it, and while none does the
    // word stands there, so no empty plate shows. The raid button lays its rescue notice (90 x 30) at
    // (6, 12) over the upper part: the glyph lies wholly under it, so that no tip of it sticks out
    // from behind the notice.
    buttonBody(f, buttonColor(f.a.label), 14);
    const double plate = f.h - PlaceholderArt::COUNTDOWN_PLATE_HEIGHT;
    Glyphs::draw(f.p, f.a.glyph, f.w / 2, plate * 0.44, plate * 0.18, 0xFFFFFFFF);
    caption(canvas, f, 10, plate + 4, f.w - 20, PlaceholderArt::COUNTDOWN_PLATE_HEIGHT - 14, 0xFFFFFFFF, 26);
}

enum class Centre { SeeThrough, Opaque };

double panelRadius(const Frame& f) { return std::clamp(std::min(f.w, f.h) * 0.18, 3.0, 14.0); }

double panelBorder(const Frame& f) { return std::clamp(std::min(f.w, f.h) * 0.06, 1.5, 4.0); }

// A plate the screens write dark words on (a ticked rescue plate, a notice's description box, a
// material card's frame): opaque and light, or those words vanish into whatever is behind.
void plate(plat::Bitmap&, Frame& f)
{
    const uint32_t base = namedColor(f.a.label, STEEL);
    const double r = panelRadius(f);
    const uint32_t light = lighter(base, 0.4);
    f.p.roundRect(0.5, 0.5, f.w - 1, f.h - 1, r, lighter(light, 0.2), light);
    f.p.roundRectLine(0.5, 0.5, f.w - 1, f.h - 1, r, panelBorder(f), darker(base, 0.15));
}

// open: how far the frame runs on past the picture's left edge, so that its left side, border and
// all, lies outside the picture.
void framedPanel(plat::Bitmap& canvas, Frame& f, Centre through, double open = 0)
{
    const std::string& name = f.a.label;
    const uint32_t base = namedColor(name, STEEL);
    const double r = panelRadius(f);
    const double border = panelBorder(f);
    const double x0 = 0.5 - open, w = f.w - 1 + open;
    if (contains(name, "yellow")) {
        plate(canvas, f);
        return;
    }
    // Dark and white materials are tints to lay under text; the rest are framed windows whose
    // centres show what lies behind them, all but a dialog's body, which hides the screen below.
    const bool plainTint = contains(name, "black") || contains(name, "white") || contains(name, "gray") || contains(name, "blur");
    const double centreAlpha = through == Centre::Opaque ? 1.0 : plainTint ? 0.72 : 0.55;
    const uint32_t centre = plainTint ? base : mix(PANEL, base, 0.25);
    f.p.roundRect(x0, 0.5, w, f.h - 1, r, withAlpha(centre, centreAlpha),
                  withAlpha(darker(centre, 0.3), std::min(1.0, centreAlpha + 0.1)));
    if (!plainTint) {
        f.p.roundRectLine(x0, 0.5, w, f.h - 1, r, border, lighter(base, 0.15));
        f.p.roundRectLine(x0 + border, border + 0.5, w - 2 * border, f.h - 2 * border - 1, std::max(1.0, r - border), 1,
                          withAlpha(INK, 0.6));
    }
}

// A deck slot's pedestal: a round platform seen from above and in front, its lit top where the robo
// stands and its darker side, on which the result screens lay the robo's level and gauge. It is
// one solid body, so that a slot with no robo reads as an empty pedestal and nothing on it as a
// row still to be filled. Its frames are the lit pedestal and the unlit one.
void pedestal(plat::Bitmap&, Frame& f)
{
    uint32_t base = namedColor(f.a.label, STEEL);
    if (f.index > 0)
        base = darker(base, 0.35);
    const double cx = f.w / 2, rx = f.w / 2 - 4;
    // The bottom edge is flatter than the top's, so that the side stays deep under the gauge's
    // corners as well as under its middle.
    const double topY = f.h * 0.38, topRy = f.h * 0.32;
    const double bottomRy = f.h * 0.18, bottomY = f.h - 2 - bottomRy;
    const auto side = [&](double grow, uint32_t top, uint32_t bottom) {
        f.p.ellipse(cx, bottomY, rx + grow, bottomRy + grow, bottom);
        f.p.roundRect(cx - rx - grow, topY, 2 * (rx + grow), bottomY - topY, 0, top, bottom);
    };
    side(2, withAlpha(INK, 0.85), withAlpha(INK, 0.85));
    side(0, darker(base, 0.3), darker(base, 0.55));
    f.p.ellipse(cx, topY, rx + 2, topRy + 2, withAlpha(INK, 0.85));
    f.p.ellipse(cx, topY, rx, topRy, lighter(base, 0.45));
    f.p.shape(cx - rx, topY - topRy, cx + rx, topY + topRy,
              [=](double x, double y) { return (std::hypot((x - cx) / (rx - 3), (y - topY) / (topRy - 3)) - 1) * (topRy - 3); },
              [=](double, double y) { return mix(lighter(base, 0.2), base, (y - (topY - topRy)) / (2 * topRy)); });
}

// A talk's name plate: the speaker's name is written on it in white with a thick black glow, over
// the light lower shutter, so the plate is opaque and dark. The talk turns its hue by -160 degrees
// for the side that is not the player's: azure for the player, amber brown for the other side.
void namePlate(plat::Bitmap&, Frame& f)
{
    const uint32_t base = hsv(198, 0.7, 0.42);
    const double r = panelRadius(f);
    f.p.roundRect(0.5, 0.5, f.w - 1, f.h - 1, r, lighter(base, 0.12), darker(base, 0.25));
    f.p.roundRectLine(0.5, 0.5, f.w - 1, f.h - 1, r, 3, lighter(base, 0.45));
    f.p.roundRectLine(3.5, 3.5, f.w - 7, f.h - 7, std::max(1.0, r - 3), 1, withAlpha(INK, 0.6));
}

// The plate of a list slot with nothing in it: flat and dim beside the slots that hold something,
// with its words in grey, so that it reads as empty rather than as a row still to be filled.
void emptySlot(plat::Bitmap& canvas, Frame& f)
{
    const double r = panelRadius(f);
    f.p.roundRect(0.5, 0.5, f.w - 1, f.h - 1, r, withAlpha(0xFF15171C, 0.75));
    f.p.roundRectLine(0.5, 0.5, f.w - 1, f.h - 1, r, 1.5, withAlpha(STEEL, 0.35));
    caption(canvas, f, 12, f.h * 0.3, f.w - 24, f.h * 0.4, 0xFFA9B1BD, 24);
}
void panel(plat::Bitmap& canvas, Frame& f) { framedPanel(canvas, f, Centre::SeeThrough); }

void window(plat::Bitmap& canvas, Frame& f) { framedPanel(canvas, f, Centre::Opaque); }

// A panel the game joins to the picture on its left by stretching its first columns over the gap
// ("mat_clearrank_right", whose 9-slice stretches columns 2 to 4): open at its left, so that what
// is stretched is its centre and the words written across the join stand on one colour.
void openPanel(plat::Bitmap& canvas, Frame& f) { framedPanel(canvas, f, Centre::SeeThrough, panelRadius(f) + panelBorder(f) + 2); }

// Where the speech balloons that point at something have their tail: above or below the body, its
// tip this far from the left (or, negative, from the right) edge, inside the corner the game's
// 9-slice keeps whole, and how long it is. The game makes a balloon of "mat_balloon5" 46 px taller
// than its text, the text 8 px under its top: with a tail of the usual length the body stood about
// twice as tall as a line of the world map's guide, so this tail takes the room left under it.
struct Tail {
    const char* name;
    bool below;
    double tipX;
    double height;
    double halfBase;
};
constexpr Tail TAILS[] = {{"mat_balloon5", true, 26, 34, 13},
                          {"mat_balloon6", false, 26, 26, 11},
                          {"mat_balloon7", true, -18, 26, 11},
                          {"mat_balloon8", false, -22, 26, 11}};

void balloon(plat::Bitmap&, Frame& f)
{
    const auto tail = std::find_if(std::begin(TAILS), std::end(TAILS), [&](const Tail& t) { return f.a.label == t.name; });
    const bool tailed = tail != std::end(TAILS) && f.h > tail->height + 16;
    const double tailH = tailed ? tail->height : 0;
    const double bodyY = tailed && !tail->below ? tailH : 0;
    const double bodyH = f.h - tailH;
    const double r = std::clamp(std::min(f.w, bodyH) * 0.3, 3.0, 12.0);
    f.p.roundRect(0.5, bodyY + 0.5, f.w - 1, bodyH - 1, r, 0xFF2B3140);
    if (tailed) {
        const double half = tail->halfBase;
        const double tip = tail->tipX >= 0 ? tail->tipX : f.w + tail->tipX;
        const double tipY = tail->below ? f.h - 0.5 : 0.5;
        const double baseY = tail->below ? bodyH - 1 : tailH + 1;
        const double inward = tail->below ? -2 : 2;
        f.p.polygon({{tip, tipY}, {tip - half, baseY}, {tip + half, baseY}}, 0xFF2B3140);
        f.p.roundRect(2, bodyY + 2, f.w - 4, bodyH - 4, r - 1.5, 0xFFFFFFFF, 0xFFE8EDF5);
        f.p.polygon({{tip, tipY + inward * 1.5}, {tip - half + 2.5, baseY + inward}, {tip + half - 2.5, baseY + inward}},
                    tail->below ? 0xFFE8EDF5 : 0xFFFFFFFF);
        return;
    }
    f.p.roundRect(2, 2, f.w - 4, f.h - 4, r - 1.5, 0xFFFFFFFF, 0xFFE8EDF5);
}

void card(plat::Bitmap&, Frame& f)
{
    static const std::array<uint32_t, 6> rarity{0xFFB07A4A, 0xFFB8C0CC, 0xFFE0A526, 0xFF3FA9F5, 0xFFB054D9, 0xFFE84D8A};
    const std::string& name = f.a.label;
    const char last = name.empty() ? '0' : name.back();
    const uint32_t c = contains(name, "exp") ? 0xFF3DAE55 : contains(name, "supporter") ? 0xFF1ABC9C
        : (last >= '0' && last <= '5') ? rarity[size_t(last - '0')] : rarity[0];
    const double r = std::min(f.w, f.h) * 0.12;
    const double border = std::clamp(std::min(f.w, f.h) * 0.07, 2.0, 6.0);
    f.p.roundRectLine(0.5, 0.5, f.w - 1, f.h - 1, r, border + 1, INK);
    f.p.roundRectLine(1, 1, f.w - 2, f.h - 2, r, border, lighter(c, 0.15));
    f.p.roundRectLine(2, 2, f.w - 4, f.h - 4, r, 1, withAlpha(0xFFFFFFFF, 0.6));
    // The hand's tray is no card: a card's corner star there would stand over nothing.
    if (name != "cardframe")
        f.p.star(f.w - border - 6, border + 6, 5, 2.2, 5, 0xFFFFFFFF);
}

void gauge(plat::Bitmap&, Frame& f)
{
    const std::string& name = f.a.label;
    const double r = std::min(f.h, f.w) / 2;
    if (name == "dotline") {
        for (double x = 2; x < f.w; x += 8)
            f.p.disc(x, f.h / 2, std::max(1.0, f.h / 2 - 0.5), withAlpha(0xFFFFFFFF, 0.7));
        return;
    }
    // The bars a colour tints (the battle's HP and skill bars) are light; their frames are
    // tracks; a scroll bar is a thumb, opaque, as it lies over the edge of the rows it scrolls
    // and would show their corners and gaps through it as seams.
    const bool fill = name == "hpgauge" || name == "skillgauge" || name == "rankgauge2" || name == "raidboss_hp";
    if (name == "rankgauge") {
        // The world map's rank badge writes its white rate over this fill, untinted: a light
        // fill would swallow the digits it reaches.
        f.p.roundRect(0, 0, f.w, f.h, r, 0xFF4FA3F7, 0xFF1B5FC4);
    } else if (fill) {
        f.p.roundRect(0, 0, f.w, f.h, r, 0xFFFFFFFF, 0xFFC8D2E0);
    } else if (contains(name, "scrollbar")) {
        f.p.roundRect(0.5, 0.5, f.w - 1, f.h - 1, r, 0xFFB8C4D6);
    } else {
        f.p.roundRect(0, 0, f.w, f.h, r, INK);
        f.p.roundRect(1.5, 1.5, f.w - 3, f.h - 3, std::max(0.0, r - 1.5), withAlpha(0xFF0B0D12, 0.85));
        f.p.roundRectLine(0, 0, f.w, f.h, r, 1, STEEL);
    }
}

void icon(plat::Bitmap& canvas, Frame& f)
{
    std::string glyph = f.a.glyph.empty() ? "star" : f.a.glyph;
    const double cx = f.w / 2, cy = f.h / 2, r = std::min(f.w, f.h) / 2 - 1;
    const uint32_t tone = Glyphs::discColor(glyph);
    const std::string& name = f.a.label;
    if (glyph == "letter") {
        // A rank letter: the last character of the name on a badge.
        f.p.star(cx, cy, r, r * 0.82, 12, 0xFFF2C230);
        std::string letter(1, char(std::toupper(static_cast<unsigned char>(name.back()))));
        Words::Style s = wordsFor(f.h, 0xFFFFFFFF);
        s.maxSize = f.h * 0.7;
        Words::draw(canvas, letter, "en", 0, 0, int(f.w), int(f.h), s);
        return;
    }
    if (glyph == "gate") {
        // A turning gate under its swinging caption: rings round a small bright core, nothing the
        // caption could hide, and nothing whose turn would carry it under the caption.
        f.p.disc(cx, cy, r, INK);
        f.p.disc(cx, cy, r - 2.5, 0xFF5AA8FF, 0xFF1D4FB8);
        for (const double k : {0.78, 0.56, 0.36})
            f.p.ring(cx, cy, r * k, std::max(1.5, r * 0.03), withAlpha(0xFFFFFFFF, 0.45));
        f.p.disc(cx, cy, r * 0.16, 0xFFFFFFFF, withAlpha(0xFFBFE3FF, 0.6));
        return;
    }
    if (glyph == "dots" && std::abs(f.w - f.h) < 1) {
        // The words of the loading mark in no language: the game centres them on the mark and
        // turns them, so they are a ring of dots round it, fading behind the lead dot, that turns
        // clear of the mark and reads as "wait" to every player.
        constexpr int DOTS = 8;
        const double dot = f.w * 0.045, ring = f.w / 2 - dot - 2.5;
        for (int i = 0; i < DOTS; ++i) {
            const double a = -std::numbers::pi / 2 - i * 2 * std::numbers::pi / DOTS, fade = 1 - 0.1 * i;
            const double x = cx + std::cos(a) * ring, y = cy + std::sin(a) * ring;
            f.p.disc(x, y, dot * fade + 1.5, withAlpha(INK, fade));
            f.p.disc(x, y, dot * fade, withAlpha(0xFFFFFFFF, fade));
        }
        return;
    }
    if (glyph == "finger" && f.count > 1) {
        // The pointing hand bobs over its frames; the "best" frames glow.
        const double dy = (f.index % 2) * f.h * 0.08;
        if (f.index >= 2)
            f.p.disc(cx, cy, r, withAlpha(0xFFF2C230, 0.5), withAlpha(0xFFF2C230, 0));
        Glyphs::draw(f.p, "finger", cx, cy + dy, r * 0.8, 0xFFF7F2E8);
        return;
    }
    if (glyph == "forward" && f.count > 1 && f.index == 0)
        glyph = "play"; // the speed switch shows one arrow at normal speed and two when fast
    const char digit = name.empty() ? ' ' : name.back();
    if (glyph == "star" && f.w > 2 * f.h && std::isdigit(static_cast<unsigned char>(digit))) {
        // A rarity strip under a card: as many stars as its number, side by side.
        const int stars = std::max(1, digit - '0');
        const double step = std::min(f.h, f.w / stars);
        const double left = cx - step * stars / 2;
        for (int i = 0; i < stars; ++i)
            Glyphs::draw(f.p, "star", left + step * (i + 0.5), cy, step * 0.46, 0xFFF2C230);
        return;
    }
    if (Glyphs::onDisc(glyph)) {
        f.p.disc(cx, cy, r, INK);
        f.p.disc(cx, cy - r * 0.05, r - 1.5, lighter(tone, 0.2), darker(tone, 0.25));
        f.p.disc(cx, cy - r * 0.35, r * 0.55, withAlpha(0xFFFFFFFF, 0.18), withAlpha(0xFFFFFFFF, 0));
        // A plain disc is the ground of a letter the game writes on it (the deck tabs' "A" to "D").
        if (glyph == "plain")
            return;
        Glyphs::draw(f.p, glyph, cx, cy, r * 0.62, 0xFFFFFFFF);
    } else {
        const uint32_t color = namedColor(name, tone);
        Glyphs::draw(f.p, glyph, cx, cy, r * 0.92, color);
    }
    // Sets of the same glyph (cubes, guild marks) carry their number; an arrow's, the energy
    // icon's, a battle item's or a boost's number only tells its variants apart and would read as
    // a figure beside what it points at, the cost written after it, the count held or the boost's
    // count-down.
    const char last = name.empty() ? ' ' : name.back();
    const bool variant = contains(name, "arrow") || contains(name, "energy") || contains(name, "battleitem")
        || contains(name, "boost");
    if (std::isdigit(static_cast<unsigned char>(last)) && f.w >= 40 && !variant && !contains(name, "rare") && !contains(name, "32x32")) {
        Words::Style s = wordsFor(f.h * 0.4, 0xFFFFFFFF);
        Words::draw(canvas, std::string(1, last), "en", int(f.w * 0.55), int(f.h * 0.55), int(f.w * 0.45), int(f.h * 0.45), s);
    }
}

// The number ending a picture's name; -1 without.
int trailingNumber(const std::string& name)
{
    size_t at = name.size();
    while (at > 0 && std::isdigit(static_cast<unsigned char>(name[at - 1])))
        --at;
    return at == name.size() ? -1 : std::stoi(name.substr(at));
}

// A guild flag's piece: a shape and a glyph that its number picks, in one of seven hues, on a
// transparent ground so that the pieces of a flag show through each other.
void guildmark(plat::Bitmap&, Frame& f)
{
    static const uint32_t hues[] = {0xFFE0483E, 0xFFF2A33A, 0xFFF2D84A, 0xFF58C05A, 0xFF3FA7D9, 0xFF6A5FD0, 0xFFD05FB4};
    static const char* glyphs[] = {"star", "wing", "fire", "drop", "bell", "ship", "gear", "cube", "ball", "bulb"};
    const int n = std::max(0, trailingNumber(f.a.label));
    const uint32_t tone = hues[n % 7];
    const double cx = f.w / 2, cy = f.h / 2, r = std::min(f.w, f.h) / 2 - 2;
    const std::string glyph = glyphs[n % 10];
    switch (n % 4) {
    case 0:
        f.p.disc(cx, cy, r, darker(tone, 0.35));
        f.p.disc(cx, cy, r * 0.86, lighter(tone, 0.15), tone);
        Glyphs::draw(f.p, glyph, cx, cy, r * 0.5, withAlpha(0xFFFFFFFF, 0.9));
        break;
    case 1:
        f.p.star(cx, cy, r, r * 0.55, 5 + n % 4, tone);
        break;
    case 2:
        f.p.roundRect(cx - r * 0.8, cy - r * 0.8, r * 1.6, r * 1.6, r * 0.3, darker(tone, 0.3));
        f.p.roundRect(cx - r * 0.7, cy - r * 0.7, r * 1.4, r * 1.4, r * 0.25, lighter(tone, 0.1), tone);
        Glyphs::draw(f.p, glyph, cx, cy, r * 0.45, withAlpha(0xFFFFFFFF, 0.9));
        break;
    default:
        f.p.ring(cx, cy, r * 0.9, r * 0.14, tone);
        Glyphs::draw(f.p, glyph, cx, cy, r * 0.55, lighter(tone, 0.2));
        break;
    }
}

// A place button's picture: a 3 x 3 grid of dots, the one of the name's number lit.
void alignment(plat::Bitmap&, Frame& f)
{
    const int lit = trailingNumber(f.a.label);
    const double step = std::min(f.w, f.h) / 3;
    for (int k = 0; k < 9; ++k) {
        const double x = step * (k % 3 + 0.5), y = step * (k / 3 + 0.5);
        if (k == lit)
            f.p.roundRect(x - step * 0.42, y - step * 0.42, step * 0.84, step * 0.84, step * 0.15, 0xFFF7F2E8);
        else
            f.p.disc(x, y, step * 0.14, withAlpha(0xFFF7F2E8, 0.55));
    }
}

void glow(plat::Bitmap&, Frame& f)
{
    const uint32_t c = namedColor(f.a.label, 0xFFFFF3B0);
    f.p.shape(0, 0, f.w, f.h, [&](double x, double y) { return std::hypot((x - f.w / 2) / f.w, (y - f.h / 2) / f.h) * 2 - 1; },
              [&](double x, double y) {
                  const double d = std::hypot((x - f.w / 2) / f.w, (y - f.h / 2) / f.h) * 2;
                  return withAlpha(c, std::pow(std::max(0.0, 1 - d), 1.6) * 0.85);
              });
}

void shadow(plat::Bitmap&, Frame& f)
{
    f.p.shape(0, 0, f.w, f.h, [&](double x, double y) { return std::hypot((x - f.w / 2) / f.w, (y - f.h / 2) / f.h) * 2 - 1; },
              [&](double x, double y) {
                  const double d = std::hypot((x - f.w / 2) / f.w, (y - f.h / 2) / f.h) * 2;
                  return withAlpha(0xFF000000, std::max(0.0, 1 - d) * 0.6);
              });
}

// Battle cell marks: the highlight of a cell, the player's placement marker (blue corners that
// pulse over the frames), the target frame on the enemy side (red corners closing in), and the
// frames of a line or column of cells.
void cell(plat::Bitmap&, Frame& f)
{
    const std::string& name = f.a.label;
    if (name == "gray1") {
        f.p.roundRect(5, 5, f.w - 10, f.h - 10, 10, withAlpha(0xFFFFFFFF, 0.35));
        f.p.roundRectLine(5, 5, f.w - 10, f.h - 10, 10, 3, withAlpha(0xFFFFFFFF, 0.9));
        return;
    }
    if (name == "frame_3") {
        // The alert frame of a cell under a ground condition: white, so that the condition's
        // colour tints it, and open, so that the robo on the cell stays in view.
        f.p.roundRect(5, 5, f.w - 10, f.h - 10, 10, withAlpha(0xFFFFFFFF, 0.12));
        f.p.roundRectLine(5, 5, f.w - 10, f.h - 10, 10, 4, withAlpha(0xFFFFFFFF, 0.9));
        return;
    }
    const bool enemy = contains(name, "target");
    const uint32_t c = contains(name, "linelink") ? (contains(name, "hp") ? 0xFF3DAE55 : 0xFFF2C230) : enemy ? 0xFFFF3B4A : 0xFF3D9BFF;
    const double inset = 8 + (f.index % 4) * (enemy ? 4 : 2);
    const double x0 = inset, y0 = inset, x1 = f.w - inset, y1 = f.h - inset;
    const double arm = std::min(f.w, f.h) * 0.22, width = 5;
    f.p.roundRect(x0, y0, x1 - x0, y1 - y0, 8, withAlpha(c, 0.12 + 0.05 * (f.index % 2)));
    for (const auto& [cx, cy, sx, sy] : std::array<std::array<double, 4>, 4>{{{x0, y0, 1, 1}, {x1, y0, -1, 1}, {x0, y1, 1, -1}, {x1, y1, -1, -1}}}) {
        f.p.line(cx, cy, cx + sx * arm, cy, width + 2, INK);
        f.p.line(cx, cy, cx, cy + sy * arm, width + 2, INK);
        f.p.line(cx, cy, cx + sx * arm, cy, width, c);
        f.p.line(cx, cy, cx, cy + sy * arm, width, c);
    }
}

// --- words ------------------------------------------------------------------------------------

void words(plat::Bitmap& canvas, Frame& f) { caption(canvas, f, 0, 0, f.w, f.h, 0xFFFFFFFF); }

// A title that must keep to the narrow place its dialog gives it: its letters a little narrower
// rather than small.
void narrowWords(plat::Bitmap& canvas, Frame& f) { caption(canvas, f, 0, 0, f.w, f.h, 0xFFFFFFFF, 40, -1, 0.75); }

// Draws the plate and answers the radius of its rounded ends, which a tag's words keep clear of.
double labelPlate(Frame& f)
{
    const std::string& name = f.a.label;
    // The raid button's rescue notice is a red tag that covers the button's glyph it is laid on.
    const uint32_t c = contains(name, "new") ? 0xFFE03A3A : contains(name, "clear") ? 0xFFE0A526
        : contains(name, "warning") || contains(name, "enemy") || contains(name, "request") ? 0xFFE03A3A : 0xFF2F80ED;
    const double r = std::min(f.h, f.w) * 0.35;
    f.p.roundRect(1, 1, f.w - 2, f.h - 2, r, INK);
    f.p.roundRect(2.5, 2.5, f.w - 5, f.h - 5, r - 1.5, lighter(c, 0.15), darker(c, 0.2));
    return r;
}

void label(plat::Bitmap& canvas, Frame& f)
{
    labelPlate(f);
    caption(canvas, f, 4, 2, f.w - 8, f.h - 4);
}

// A label that points at the control it explains: the plate keeps clear of the picture's lower
// right corner, which the game lays over that control (the garage leader's tips balloon overlaps
// its help button there), and only a tail runs down to the corner, so that the plate covers no
// more of what stands beside the control than the caption needs.
void pointerLabel(plat::Bitmap& canvas, Frame& f)
{
    const double plateW = f.w - std::max(10.0, f.w * 0.1), plateH = f.h * 0.75;
    const double r = std::min(plateH, plateW) * 0.35;
    const uint32_t c = 0xFF2F80ED;
    // The tail leaves the plate's bottom well left of the plate's end and meets the corner at a
    // shallow slant, so that it passes under whatever stands right of the plate.
    const Point tip{f.w - 1, f.h - 1}, from{plateW * 0.6, plateH - 2}, to{plateW * 0.8, plateH - 2};
    f.p.polygon({tip, from, to}, INK);
    f.p.roundRect(1, 1, plateW - 2, plateH - 2, r, INK);
    f.p.polygon({{tip.x - 2.5, tip.y - 1.8}, {from.x + 3, from.y - 1}, {to.x - 1, to.y - 1}}, darker(c, 0.2));
    f.p.roundRect(2.5, 2.5, plateW - 5, plateH - 5, r - 1.5, lighter(c, 0.15), darker(c, 0.2));
    caption(canvas, f, 4, 2, plateW - 8, plateH - 4);
}

// A label the game shrinks to a fraction of its height (the mission tab's "NEW" at 16 px): its
// letters themselves, outline and all, stand over the plate's whole inner height, as large as the
// picture lets them be, so that they still read once shrunk.
void tag(plat::Bitmap& canvas, Frame& f)
{
    const double ends = labelPlate(f);
    Words::Style style = wordsFor(f.h);
    style.maxSize = f.h;
    style.fillHeight = true;
    // A small tag, which the game shrinks further: a thin outline, as a thick one would eat the
    // letters' white, and letters a little narrower rather than short where a wide font's word
    // meets the plate's ends first.
    if (f.h < 64) {
        style.outlineWidth = 1;
        style.condense = 0.75;
    }
    // Clear of the plate's rounded ends, where a wide word would run into its edge.
    const int side = int(std::max(6.0, ends * 0.6));
    Words::draw(canvas, f.a.caption, f.a.locale, side, 2, int(f.w) - 2 * side, int(f.h) - 4, style);
}

// The notice over a cell where an enemy is about to come in: a red plate with a warning mark across
// the frame's top, above a chevron that points down at the cell and bobs over the frames. It is no
// locale's picture, so it carries no words; the rest is see-through, so the cell and whatever stands
// on it stay in view.
void notice(plat::Bitmap&, Frame& f)
{
    const uint32_t red = 0xFFE03A3A;
    const double plateH = std::min(34.0, f.h * 0.25);
    f.p.roundRect(1, 1, f.w - 2, plateH, plateH * 0.35, INK);
    f.p.roundRect(2.5, 2.5, f.w - 5, plateH - 3, plateH * 0.35 - 1.5, lighter(red, 0.15), darker(red, 0.2));
    for (const double mx : {f.w * 0.3, f.w * 0.5, f.w * 0.7}) {
        f.p.line(mx, plateH * 0.22, mx, plateH * 0.58, 4.5, 0xFFFFFFFF);
        f.p.disc(mx, plateH * 0.78, 2.6, 0xFFFFFFFF);
    }
    constexpr std::array<double, 4> bobs{0, 4, 8, 4};
    const double bob = bobs[size_t(f.index) % bobs.size()];
    const double cx = f.w / 2, top = plateH + 10 + bob, half = f.w * 0.32, depth = f.h * 0.26;
    f.p.disc(cx, top + depth * 0.6, half * 1.2, withAlpha(red, 0.35), withAlpha(red, 0));
    const std::vector<Point> chevron{{cx - half, top}, {cx, top + depth}, {cx + half, top},
                                     {cx + half, top + depth * 0.4}, {cx, top + depth * 1.4}, {cx - half, top + depth * 0.4}};
    f.p.polygon(chevron, INK);
    const std::vector<Point> inner{{cx - half + 5, top + 4}, {cx, top + depth - 1}, {cx + half - 5, top + 4},
                                   {cx + half - 5, top + depth * 0.4 - 1}, {cx, top + depth * 1.4 - 6},
                                   {cx - half + 5, top + depth * 0.4 - 1}};
    f.p.polygon(inner, lighter(red, 0.25));
}

// A speech balloon with its words on a plate at the lower left: the game writes a date along its
// upper part, right-aligned in 200 px, which stays plain white for it.
void captionBalloon(plat::Bitmap& canvas, Frame& f)
{
    balloon(canvas, f);
    const double plateW = f.w * 0.4;
    const double plateH = f.h * 0.5 - 5;
    const double r = std::min(plateH, plateW) * 0.3;
    f.p.roundRect(5, f.h * 0.5, plateW, plateH, r, 0xFF2F80ED, darker(0xFF2F80ED, 0.2));
    caption(canvas, f, 8, f.h * 0.5 + 1, plateW - 6, plateH - 2);
}

void logo(plat::Bitmap& canvas, Frame& f)
{
    // A logo as large as the canvas is a splash: the logo stands in its middle.
    const bool splash = f.w >= 1000;
    const double x0 = splash ? f.w * 0.2 : 0, y0 = splash ? f.h * 0.3 : 0;
    const double w = splash ? f.w * 0.6 : f.w, h = splash ? f.h * 0.4 : f.h;
    // A swoosh under the title in gold letters.
    f.p.shape(x0, y0 + h * 0.55, x0 + w, y0 + h,
              [&](double x, double y) {
                  const double u = (x - x0) / w;
                  const double mid = y0 + h * 0.78 - std::sin(u * std::numbers::pi) * h * 0.12;
                  return std::fabs(y - mid) - h * 0.05 * std::sin(u * std::numbers::pi);
              },
              withAlpha(0xFF5CE1FF, 0.85));
    Words::Style s;
    s.color = 0xFFFFD65C;
    s.outline = 0xFF3A1F00;
    s.outlineWidth = std::max(2, int(h / 40));
    s.maxSize = h * 0.5;
    Words::draw(canvas, f.a.caption, f.a.locale, int(x0), int(y0), int(w), int(h * 0.75), s);
}

// --- robos and characters ---------------------------------------------------------------------

// The id in a robo picture's name ("rob100", "face130", "cutin160", "_100").
std::string idOf(const std::string& name)
{
    size_t at = name.size();
    while (at > 0 && std::isdigit(static_cast<unsigned char>(name[at - 1])))
        --at;
    return name.substr(at);
}

Machine machineOf(const Asset& a)
{
    const std::string id = idOf(a.label);
    // Every picture of one robo shows the key of its armature on the chest.
    const std::string armature = "rsrc/robo/_" + id + ".png";
    return Machine::of(a.facts, fnv1a(id.empty() ? a.label : id), PlaceholderArt::fillColor(id.empty() ? a.basePath : armature));
}

void backdrop(Frame& f, const Machine& m)
{
    const uint32_t tone = m.enemy ? 0xFF3A1418 : mix(0xFF101828, m.armour(), 0.25);
    const double r = std::min(f.w, f.h) * 0.12;
    f.p.roundRect(0, 0, f.w, f.h, r, lighter(tone, 0.15), darker(tone, 0.3));
    for (double y = 6; y < f.h; y += 8)
        f.p.line(0, y, f.w, y, 1, withAlpha(0xFFFFFFFF, 0.05));
    f.p.roundRectLine(0, 0, f.w, f.h, r, 2, m.enemy ? 0xFFD13438 : lighter(m.armour(), 0.2));
}

void robo(plat::Bitmap&, Frame& f)
{
    const Machine m = machineOf(f.a);
    backdrop(f, m);
    const double size = f.h * 0.96;
    MachineArt::draw(f.p, m, (f.w - size) / 2, f.h - size - 1, size);
}

void face(plat::Bitmap&, Frame& f)
{
    const Machine m = machineOf(f.a);
    backdrop(f, m);
    // Head and shoulders: the unit box scaled so that the head fills the icon.
    const double size = f.h * 2.1;
    MachineArt::draw(f.p, m, f.w / 2 - size * 0.53, f.h * 0.52 - size * 0.42, size);
}

// A cut-in stands at a screen edge reaching 400 px in, and a talk's shutters leave it the band from
// y 102 to y 436; the raid screens and the evolution show it whole. So the machine stands whole in
// the middle of a see-through picture, in a glow of its colour with speed lines fading out behind it.
void cutin(plat::Bitmap&, Frame& f)
{
    const Machine m = machineOf(f.a);
    const uint32_t tone = m.enemy ? 0xFFD13438 : lighter(m.armour(), 0.2);
    // The machine's widest weapons and wings reach past its box, the weapon to the right: it keeps
    // a margin for them. It stands high in the picture, its head just under the top shutter, so
    // that where the picture is centred on the screen the panel written under it leaves the chest
    // in view.
    const double size = std::min(f.w, f.h) * 0.8;
    const double x0 = (f.w - size) / 2 - f.w * 0.03, y0 = f.h * 0.06;
    f.p.disc(x0 + size / 2, y0 + size / 2, size * 0.55, withAlpha(tone, 0.45), withAlpha(tone, 0));
    Dice dice{m.seed};
    for (int i = 0; i < 24; ++i) {
        const double y = y0 + size * (0.15 + dice.next() * 0.75), len = 40 + dice.next() * 120;
        const double x = dice.next() * (f.w - len);
        f.p.shape(x, y - 2, x + len, y + 2, [=](double px, double py) { return std::fabs(py - y) - 1; },
                  [=](double px, double) { return withAlpha(lighter(tone, 0.5), 0.4 * std::sin((px - x) / len * std::numbers::pi)); });
    }
    MachineArt::draw(f.p, m, x0, y0, size);
}

void character(plat::Bitmap&, Frame& f)
{
    Machine m = Machine::of(nlohmann::json::object(), fnv1a(f.a.label), PlaceholderArt::fillColor(f.a.basePath));
    m.enemy = false;
    m.param = int(fnv1a(f.a.label) % 4) + 1;
    const double size = std::min(f.w, f.h);
    MachineArt::draw(f.p, m, (f.w - size) / 2, f.h - size, size);
}

void guide(plat::Bitmap&, Frame& f)
{
    Machine m = Machine::of(nlohmann::json::object(), 7, PlaceholderArt::fillColor(f.a.basePath));
    m.param = 1;
    m.range = 3;
    f.p.disc(f.w / 2, f.h / 2, f.w / 2 - 1, 0xFF2F80ED, 0xFF1F2A44);
    const double size = f.h * 2.0;
    MachineArt::draw(f.p, m, f.w / 2 - size * 0.52, f.h * 0.55 - size * 0.4, size);
    // The bust is bigger than its round frame: what reaches past the frame is cut away, or the
    // shoulders would end flat at the picture's square edges.
    const double cx = f.w / 2, cy = f.h / 2, r = f.w / 2 - 1;
    f.p.shape(0, 0, f.w, f.h, [=](double x, double y) { return r - std::hypot(x - cx, y - cy); }, Paint::ERASE);
    f.p.ring(cx, cy, r, 2, 0xFF8FB8FF);
}

// --- places -----------------------------------------------------------------------------------

void planet(plat::Bitmap&, Frame& f)
{
    const uint32_t seed = fnv1a(f.a.label);
    const double hue = double(seed % 360);
    const double cx = f.w / 2, cy = f.h / 2, r = std::min(f.w, f.h) * 0.4;
    f.p.disc(cx, cy, r * 1.18, withAlpha(hsv(hue, 0.5, 1), 0.35), withAlpha(hsv(hue, 0.5, 1), 0));
    f.p.shape(cx - r, cy - r, cx + r, cy + r, [=](double x, double y) { return std::hypot(x - cx, y - cy) - r; },
              [=](double x, double y) {
                  // Bands across the sphere, lit from the upper left.
                  const double band = std::sin((y - cy) / r * 5 + std::sin((x - cx) / r * 2) * 0.6 + double(seed % 7));
                  const double light = std::clamp(1.1 - std::hypot(x - (cx - r * 0.4), y - (cy - r * 0.4)) / (r * 1.6), 0.15, 1.0);
                  return hsv(hue + band * 18, 0.55, (0.55 + band * 0.12) * light + 0.05);
              });
    if (seed % 2)
        f.p.shape(cx - r * 1.6, cy - r * 0.5, cx + r * 1.6, cy + r * 0.5,
                  [=](double x, double y) {
                      const double e = std::hypot((x - cx) / (r * 1.55), (y - cy) / (r * 0.32));
                      const double ring = std::fabs(e - 0.88) * r * 0.32 - r * 0.035;
                      // The ring passes behind the sphere's upper half.
                      const bool behind = y < cy && std::hypot(x - cx, y - cy) < r;
                      return behind ? 1.0 : ring;
                  },
                  withAlpha(hsv(hue + 40, 0.3, 0.95), 0.85));
}

// A planet's ground as the world map lays its zones over it (and talk scenes show it behind their
// speakers): plains in the planet's own hue, patches of other ground and craters, dimmer towards
// the edges, so that the zones' pins and numbers stand out on it.
void surface(Frame& f)
{
    const uint32_t seed = fnv1a("planet" + idOf(f.a.label));
    const double hue = double(seed % 360);
    f.p.shape(0, 0, f.w, f.h, [](double, double) { return -1.0; }, [&](double x, double y) {
        const double wave = std::sin(x / f.w * 5 + double(seed % 5)) * std::sin(y / f.h * 4 + double(seed % 3));
        return hsv(hue + wave * 12, 0.32, 0.44 + 0.05 * wave + 0.08 * (1 - y / f.h));
    });
    Dice dice{seed};
    for (int i = 0; i < 16; ++i) {
        const double x = dice.next() * f.w, y = dice.next() * f.h, rx = 80 + dice.next() * 180;
        const double ry = rx * (0.45 + dice.next() * 0.3);
        f.p.ellipse(x, y, rx, ry, withAlpha(hsv(hue + (dice.next() - 0.5) * 50, 0.38, 0.3 + dice.next() * 0.25), 0.3));
    }
    for (int i = 0; i < 10; ++i) {
        const double x = dice.next() * f.w, y = dice.next() * f.h, r = 12 + dice.next() * 36;
        f.p.disc(x, y, r, withAlpha(hsv(hue, 0.35, 0.2), 0.35));
        f.p.ring(x, y, r, 3, withAlpha(hsv(hue, 0.25, 0.7), 0.45));
    }
    const double cx = f.w / 2, cy = f.h / 2;
    f.p.shape(0, 0, f.w, f.h, [](double, double) { return -1.0; }, [&](double x, double y) {
        const double d = std::hypot((x - cx) / cx, (y - cy) / cy);
        return withAlpha(0xFF0B0E16, std::clamp((d - 0.75) * 0.9, 0.0, 0.45));
    });
}

// A map marker: a pin whose head shows the stage's state.
void marker(plat::Bitmap& canvas, Frame& f)
{
    const std::string& name = f.a.label;
    const bool boss = contains(name, "boss");
    const bool clear = contains(name, "clear");
    const bool disabled = contains(name, "disabled");
    uint32_t c = boss ? 0xFFE03A3A : 0xFF2F80ED;
    if (clear)
        c = boss ? 0xFFE0A526 : 0xFF3DAE55;
    if (disabled)
        c = 0xFF6B7280;
    if (!contains(name, "symbol") && !contains(name, "simble")) {
        surface(f);
        (void)canvas;
        return;
    }
    const double cx = f.w / 2, r = std::min(f.w * 0.36, f.h * 0.3), cy = f.h * 0.06 + r + 4;
    if (f.count > 1) // An open stage's marker pulses over its frames.
        f.p.ring(cx, cy, r * (1.08 + 0.1 * std::sin(f.index * 2 * std::numbers::pi / f.count)) + 4, 3, withAlpha(lighter(c, 0.4), 0.8));
    f.p.ellipse(cx, f.h - 6, r * 0.8, 5, withAlpha(0xFF000000, 0.45));
    f.p.polygon({{cx - r * 0.6, cy + r * 0.5}, {cx + r * 0.6, cy + r * 0.5}, {cx, f.h - 6}}, INK);
    f.p.polygon({{cx - r * 0.5, cy + r * 0.5}, {cx + r * 0.5, cy + r * 0.5}, {cx, f.h - 9}}, darker(c, 0.2));
    f.p.disc(cx, cy, r, INK);
    f.p.disc(cx, cy, r - 2.5, lighter(c, 0.25), darker(c, 0.2));
    // A map's stage symbol has its number written over the head by the screen, so only the stage
    // start's symbol, which stands beside its number, carries a glyph; on the map the colour tells
    // the state, and an open stage's head a lit rim.
    if (!contains(name, "simble")) {
        if (!clear && !disabled)
            f.p.ring(cx, cy, r - 6, 2.5, withAlpha(0xFFFFFFFF, 0.55));
        return;
    }
    const uint32_t white = disabled ? 0xFFC0C4CC : 0xFFFFFFFF;
    if (disabled)
        Glyphs::draw(f.p, "lock", cx, cy, r * 0.55, white);
    else if (clear)
        Glyphs::draw(f.p, "check", cx, cy, r * 0.6, white);
    else if (boss)
        Glyphs::draw(f.p, "star", cx, cy, r * 0.62, white);
    else {
        // Crossed blades: a battle.
        f.p.line(cx - r * 0.45, cy - r * 0.45, cx + r * 0.45, cy + r * 0.45, r * 0.16, white);
        f.p.line(cx + r * 0.45, cy - r * 0.45, cx - r * 0.45, cy + r * 0.45, r * 0.16, white);
    }
}

void bannerBody(plat::Bitmap& canvas, Frame& f, bool starAtRight)
{
    const uint32_t seed = fnv1a(f.a.basePath);
    const double hue = double(seed % 360);
    const double r = std::min(f.w, f.h) * 0.08;
    f.p.roundRect(0, 0, f.w, f.h, r, hsv(hue, 0.6, 0.55), hsv(hue + 30, 0.7, 0.3));
    f.p.shape(0, 0, f.w, f.h,
              [&](double x, double y) { return std::fmod(x + y * 0.6 + 1000, 60.0) < 30 ? -1.0 : 1.0; },
              withAlpha(0xFFFFFFFF, 0.06));
    // A tall picture moves its star in from the edge, which would cut it.
    const double inset = std::max(f.w * 0.16, f.h * 0.33);
    Glyphs::draw(f.p, "star", starAtRight ? f.w - inset : inset, f.h / 2, f.h * 0.3, 0xFFF2C230);
    f.p.roundRectLine(0, 0, f.w, f.h, r, 3, lighter(hsv(hue, 0.4, 0.9), 0.2));
    if (!f.a.caption.empty())
        caption(canvas, f, f.w * 0.3, f.h * 0.2, f.w * 0.65, f.h * 0.6);
}

void banner(plat::Bitmap& canvas, Frame& f) { bannerBody(canvas, f, false); }

// A raid boss's banner lies under the raid's count-down, level and name, which the lobby writes
// from its left, and the stage start's boost panel under its check box and lines: its star keeps
// to the right.
void bossBanner(plat::Bitmap& canvas, Frame& f) { bannerBody(canvas, f, true); }

void dummy(plat::Bitmap& canvas, Frame& f)
{
    // A picture that could not be had: a grey checker with a question mark.
    const double cell = std::max(4.0, std::min(f.w, f.h) / 8);
    f.p.shape(0, 0, f.w, f.h, [](double, double) { return -1.0; },
              [&](double x, double y) { return (int(x / cell) + int(y / cell)) % 2 ? 0xFF8A8F99u : 0xFF6B707A; });
    Words::Style s = wordsFor(f.h, 0xFFFFFFFF);
    Words::draw(canvas, "?", "en", 0, 0, int(f.w), int(f.h), s);
}

// --- armatures --------------------------------------------------------------------------------

// A burst for an effect: rays and a bright core in the colour its name suggests.
void burst(plat::Bitmap&, Frame& f)
{
    const std::string& name = f.a.label;
    uint32_t c = 0xFFFF9A3D;
    if (contains(name, "heal"))
        c = 0xFF5CE17A;
    else if (contains(name, "guard") || contains(name, "provoke"))
        c = 0xFF5CA8FF;
    else if (contains(name, "laser") || contains(name, "beam") || contains(name, "pulse") || contains(name, "rail"))
        c = 0xFF7CF2FF;
    else if (contains(name, "skill"))
        c = 0xFFFFE066;
    else if (contains(name, "mzl") || contains(name, "shell"))
        c = 0xFFFFE08A;
    const double cx = f.w / 2, cy = f.h / 2, r = std::min(f.w, f.h) / 2 - 1;
    if (contains(name, "shell_")) {
        // A projectile: a bright slug with a trail.
        f.p.line(cx - r * 0.8, cy, cx + r * 0.3, cy, r * 0.2, withAlpha(c, 0.4));
        f.p.ellipse(cx + r * 0.35, cy, r * 0.3, r * 0.16, lighter(c, 0.5));
        return;
    }
    if (contains(name, "smoke")) {
        Dice dice{fnv1a(name)};
        for (int i = 0; i < 6; ++i)
            f.p.disc(cx + (dice.next() - 0.5) * r, cy + (dice.next() - 0.5) * r, r * (0.25 + dice.next() * 0.25), withAlpha(0xFFB8BEC8, 0.6));
        return;
    }
    if (name == "treasurebox" || name == "backpack_01") {
        Glyphs::draw(f.p, "present", cx, cy, r * 0.8, 0xFFE0A526);
        return;
    }
    if (name == "cardgear") {
        // The draw gear turns in the card frame's corner beside the hand: small and hollow, so that
        // the frame and the first card stay in view.
        const double outer = r * 0.34, inner = r * 0.25;
        for (int i = 0; i < 10; ++i) {
            const double a = i * std::numbers::pi / 5;
            f.p.line(cx + std::cos(a) * inner, cy + std::sin(a) * inner, cx + std::cos(a) * outer,
                     cy + std::sin(a) * outer, r * 0.11, INK);
        }
        f.p.ring(cx, cy, inner + 1, r * 0.1 + 2, INK);
        for (int i = 0; i < 10; ++i) {
            const double a = i * std::numbers::pi / 5;
            f.p.line(cx + std::cos(a) * inner, cy + std::sin(a) * inner, cx + std::cos(a) * (outer - 1.5),
                     cy + std::sin(a) * (outer - 1.5), r * 0.07, STEEL);
        }
        f.p.ring(cx, cy, inner, r * 0.1, STEEL);
        return;
    }
    const int rays = contains(name, "rob_dead") || contains(name, "explode") || contains(name, "bomb") ? 12 : 8;
    f.p.disc(cx, cy, r, withAlpha(c, 0.5), withAlpha(c, 0));
    f.p.star(cx, cy, r * 0.95, r * 0.4, rays, withAlpha(c, 0.85));
    f.p.star(cx, cy, r * 0.6, r * 0.28, rays, withAlpha(lighter(c, 0.5), 0.95), std::numbers::pi / rays);
    f.p.disc(cx, cy, r * 0.22, 0xFFFFFFFF);
}

void machineBody(plat::Bitmap&, Frame& f)
{
    const Machine m = machineOf(f.a);
    const double size = std::min(f.w, f.h);
    MachineArt::draw(f.p, m, (f.w - size) / 2, f.h - size, size);
}

const std::map<std::string, Style>& styleTable()
{
    static const std::map<std::string, Style> table{
        {"background", background}, {"field", field},     {"shutter", shutter},     {"button", button},
        {"captionButton", button},   {"countdownButton", countdownButton}, {"panel", panel},     {"openPanel", openPanel}, {"pedestal", pedestal}, {"emptySlot", emptySlot}, {"namePlate", namePlate}, {"window", window}, {"plate", plate}, {"balloon", balloon},     {"card", card},
        {"gauge", gauge},            {"icon", icon},       {"glow", glow},           {"shadow", shadow},
        {"cell", cell},              {"caption", words}, {"narrowCaption", narrowWords},   {"label", label},         {"pointerLabel", pointerLabel}, {"tag", tag},             {"notice", notice},       {"logo", logo},
        {"captionBalloon", captionBalloon},
        {"robo", robo},              {"face", face},       {"cutin", cutin},         {"character", character},
        {"guide", guide},            {"planet", planet},   {"marker", marker},       {"banner", banner},
        {"dummy", dummy},            {"burst", burst},     {"machine", machineBody},
        {"warningBand", warningBand}, {"bossBanner", bossBanner},
        {"guildmark", guildmark},    {"alignment", alignment},
    };
    return table;
}

void setKey(plat::Bitmap& canvas, uint32_t key)
{
    if (canvas.width() <= PlaceholderArt::KEY_X || canvas.height() <= PlaceholderArt::KEY_Y)
        return;
    // Where the picture is see-through the key is all but transparent, so it never shows.
    const uint32_t alpha = std::max<uint32_t>(1, canvas.getPixel32(PlaceholderArt::KEY_X, PlaceholderArt::KEY_Y) >> 24);
    canvas.setPixel32(PlaceholderArt::KEY_X, PlaceholderArt::KEY_Y, (key & 0xFFFFFF) | alpha << 24);
}

plat::Bitmap paint(const Asset& asset)
{
    auto it = styleTable().find(asset.style.empty() ? "panel" : asset.style);
    if (it == styleTable().end())
        throw std::runtime_error("asset-gen: \"" + asset.path + "\" has the unknown kind \"" + asset.style + "\"");
    plat::Bitmap canvas(std::max(asset.width, 1), std::max(asset.height, 1), 0);
    const int columns = std::max(1, asset.columns), rows = std::max(1, asset.rows);
    const double fw = double(canvas.width()) / columns, fh = double(canvas.height()) / rows;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            Paint paint(canvas, column * fw, row * fh, fw, fh);
            Frame frame{paint, asset, fw, fh, row * columns + column, rows * columns};
            if (columns * rows == 1) {
                it->second(canvas, frame);
            } else {
                // A frame of a strip is drawn alone and then put in its place.
                plat::Bitmap own(int(fw), int(fh), 0);
                Paint local(own);
                Frame alone{local, asset, fw, fh, frame.index, frame.count};
                it->second(own, alone);
                canvas.copyPixels(own, own.rect(), int(column * fw), int(row * fh));
            }
        }
    return canvas;
}

} // namespace

uint32_t PlaceholderArt::fillColor(const std::string& basePath, const std::string& locale)
{
    double hue = double(fnv1a(basePath) % 360);
    if (!locale.empty() && locale != "ja")
        hue += 180;
    return hsv(hue, 0.6, 0.85);
}

uint32_t PlaceholderArt::keyOf(const plat::Bitmap& picture)
{
    if (picture.width() <= KEY_X || picture.height() <= KEY_Y)
        return 0;
    return 0xFF000000u | (picture.getPixel32(KEY_X, KEY_Y) & 0xFFFFFF);
}

plat::Bitmap PlaceholderArt::picture(const Asset& asset)
{
    plat::Bitmap canvas = paint(asset);
    setKey(canvas, fillColor(asset.basePath.empty() ? asset.path : asset.basePath, asset.locale));
    return canvas;
}

plat::Bitmap PlaceholderArt::armatureBody(const Asset& asset)
{
    // A rig's body is what its catalogue entry names: the gacha's rarity celebration plays around
    // the drawn robo's cut-in, where a machine of its own would read as a second robo drawn.
    Asset body = asset;
    if (body.style.empty())
        body.style = asset.rig == Asset::Rig::Effect ? "burst" : "machine";
    return picture(body);
}

bool PlaceholderArt::drawsCaption(const std::string& style)
{
    return style == "caption" || style == "narrowCaption" || style == "captionButton" || style == "countdownButton" || style == "label"
        || style == "pointerLabel" || style == "tag" || style == "logo" || style == "captionBalloon" || style == "emptySlot";
}

const std::vector<std::string>& PlaceholderArt::styles()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, style] : styleTable())
            out.push_back(name);
        return out;
    }();
    return names;
}

namespace {

void putLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

std::vector<uint8_t> wav(const std::vector<int16_t>& samples)
{
    std::vector<uint8_t> out;
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    for (char c : std::string("RIFF"))
        out.push_back(uint8_t(c));
    putLittleEndian(out, 36 + dataBytes, 4);
    for (char c : std::string("WAVEfmt "))
        out.push_back(uint8_t(c));
    putLittleEndian(out, 16, 4);
    putLittleEndian(out, 1, 2); // PCM
    putLittleEndian(out, 1, 2); // mono
    putLittleEndian(out, PlaceholderArt::SAMPLE_RATE, 4);
    putLittleEndian(out, PlaceholderArt::SAMPLE_RATE * 2, 4);
    putLittleEndian(out, 2, 2);
    putLittleEndian(out, 16, 2);
    for (char c : std::string("data"))
        out.push_back(uint8_t(c));
    putLittleEndian(out, dataBytes, 4);
    for (int16_t sample : samples)
        putLittleEndian(out, uint16_t(sample), 2);
    return out;
}

} // namespace

double PlaceholderArt::pitchOf(const std::string& path) { return 220.0 + double(fnv1a(path) % 660); }

std::vector<uint8_t> PlaceholderArt::tone(const std::string& path, double seconds)
{
    const double pitch = pitchOf(path);
    const size_t count = size_t(seconds * SAMPLE_RATE);
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i) {
        // A short fade at both ends keeps the tone from clicking.
        const double edge = std::min({1.0, double(i) / 200.0, double(count - i) / 200.0});
        samples[i] = int16_t(std::lround(6000 * edge * std::sin(2 * std::numbers::pi * pitch * double(i) / SAMPLE_RATE)));
    }
    return wav(samples);
}

std::vector<uint8_t> PlaceholderArt::silence(double seconds)
{
    return wav(std::vector<int16_t>(size_t(seconds * SAMPLE_RATE), 0));
}

} // namespace assetgen

/*
 * Paints small symbols picked by name, building them from discs, polygons, lines, stars and
 * rounded rectangles, and gives names a colour and a disc flag. The colour and flag come from one
 * table in this file, while the drawing code never reads it and paints in whatever colour it is
 * handed. The two parts are tied only by the name strings, so a new symbol needs both a row in the
 * table and a branch in the drawing chain. Coordinates are shares of the radius r around the
 * centre, with y growing downwards, and later shapes cover earlier ones, so the order of calls
 * within a branch matters.
 */
#include "tools/asset-gen/Glyphs.h"

#include <cmath>
#include <map>
#include <numbers>

namespace assetgen {

namespace {

constexpr double PI = std::numbers::pi;

// What the table holds for a name. The colour is given even where onDisc is false, so a colour
// lookup has an answer for those names too.
struct Tone {
    uint32_t disc;
    bool onDisc;
};

// The table is built on the first call and lives until the program ends, so the reference and
// iterators into it stay valid. A name entered twice would silently keep only one of its rows.
const std::map<std::string, Tone>& tones()
{
    static const std::map<std::string, Tone> table{
        {"coin", {0xFFE0A526, false}},    {"gem", {0xFF3FA9F5, false}},     {"gemslot", {0xFF6B7A90, false}}, {"battery", {0xFF3DBE6C, true}},
        {"starslot", {0xFF6B7A90, false}},
        {"ticket", {0xFFF08A24, false}},  {"ball", {0xFFE94B6A, false}},    {"star", {0xFFF2C230, false}},
        {"check", {0xFF35B24A, false}},   {"nix", {0xFFE03A3A, false}},     {"up", {0xFF35B24A, false}},
        {"down", {0xFFE03A3A, false}},    {"finger", {0xFFF7F2E8, false}},  {"finger-down", {0xFFF7F2E8, false}}, {"arrow", {0xFFF2C230, false}},
        {"letter", {0xFFF2C230, false}},  {"fire", {0xFFF05A28, false}},    {"drop", {0xFF8E44AD, false}},
        {"lock", {0xFF5B6B82, true}},     {"unlock", {0xFF8A9AB2, true}},   {"clock", {0xFF2F80ED, true}},
        {"mail", {0xFF2F80ED, true}},     {"present", {0xFFE94B6A, true}},  {"gear", {0xFF5B6B82, true}},
        {"flag", {0xFF9B51E0, true}},     {"bell", {0xFFF2994A, true}},     {"book", {0xFF27AE60, true}},
        {"back", {0xFF5B6B82, true}},     {"next", {0xFFF2C230, false}},
        {"prev", {0xFFF2C230, false}},    {"sound", {0xFF2F80ED, true}},    {"mute", {0xFF828282, true}},
        {"question", {0xFF2F80ED, true}}, {"plus", {0xFF35B24A, true}},     {"close", {0xFFE03A3A, true}},
        {"pause", {0xFF1F2A44, true}},    {"forward", {0xFF1F2A44, true}},  {"play", {0xFF1F2A44, true}},  {"bulb", {0xFFF2C230, true}},
        {"wing", {0xFF56CCF2, true}},     {"cards", {0xFF2D9CDB, true}},    {"plain", {0xFF2D9CDB, true}},    {"missile", {0xFFEB5757, true}},
        {"swap", {0xFF27AE60, true}},     {"talk", {0xFF2F80ED, true}},     {"cube", {0xFF9B51E0, true}},
        {"search", {0xFF2D9CDB, true}},   {"people", {0xFF27AE60, true}},   {"ship", {0xFF2F80ED, true}},     {"swords", {0xFFE0463A, true}},
        {"large", {0xFFF08A24, true}},    {"dots", {0xFFFFFFFF, false}},    {"bolt", {0xFF7E57C2, true}},
    };
    return table;
}

} // namespace

// Looks up with find, so an unknown name adds nothing to the table; it gets the slate grey that
// "lock", "gear" and "back" also use.
uint32_t Glyphs::discColor(const std::string& glyph)
{
    auto it = tones().find(glyph);
    return it == tones().end() ? 0xFF5B6B82 : it->second.disc;
}

// An unknown name counts as standing on a disc, which goes with the grey discColor gives it. The
// end test must come first, as the iterator may not be read when nothing was found.
bool Glyphs::onDisc(const std::string& glyph)
{
    auto it = tones().find(glyph);
    return it == tones().end() || it->second.onDisc;
}

// Names are compared exactly, in one chain where the first match wins. The result is false when
// nothing was painted, which happens for "letter", for "plain" and for names without a branch, so
// the caller must check it to know whether a symbol is there. The colour c is the caller's choice;
// some details use fixed colours that do not follow it.
bool Glyphs::draw(Paint& p, const std::string& g, double cx, double cy, double r, uint32_t c)
{
    // The dark companion of c, used for rims and inner details so that they keep to the hue of the
    // symbol.
    const uint32_t edge = darker(c, 0.45);
    // The stroke width grows with r but never falls below 1.5, so thin strokes do not fade at
    // small sizes: r = 20 gives 3.6, while r = 8 would give 1.44 and is raised to 1.5.
    const double w = std::max(1.5, r * 0.18);
    if (g == "coin") {
        p.disc(cx, cy, r, edge);
        // The face is smaller than the disc beneath it, which leaves a rim of 0.14 r showing.
        // Drawn the other way round, the rim disc would hide the face.
        p.disc(cx, cy, r * 0.86, lighter(c, 0.25), c);
        p.ring(cx, cy, r * 0.66, w * 0.6, darker(c, 0.25));
        p.roundRect(cx - r * 0.12, cy - r * 0.4, r * 0.24, r * 0.8, r * 0.1, lighter(c, 0.5));
    } else if (g == "gem" || g == "gemslot") {
        // Five corners: the shoulders, the two top corners and the tip, each a share of r.
        auto cut = [&](double side, double shoulder, double top, double height, double tip) {
            // The corners run round the outline in order; swapping two would make the sides cross.
            // With r = 10 the call with 0.9, 0.3, 0.45, 0.8, 0.95 gives (-9, -3), (-4.5, -8),
            // (4.5, -8), (9, -3) and (0, 9.5) from the centre.
            return std::vector<Point>{{cx - r * side, cy - r * shoulder}, {cx - r * top, cy - r * height},
                                      {cx + r * top, cy - r * height}, {cx + r * side, cy - r * shoulder}, {cx, cy + r * tip}};
        };
        const bool won = g == "gem";
        p.polygon(cut(0.9, 0.3, 0.45, 0.8, 0.95), won ? edge : c);
        if (won) {
            p.polygon(cut(0.72, 0.28, 0.38, 0.66, 0.72), c);
            // The highlight's left side lies on that of the inner gem: its corners at 0.38/0.66
            // and 0.72/0.28 repeat the numbers of the cut above and must change with them.
            p.polygon({{cx - r * 0.38, cy - r * 0.66}, {cx + r * 0.1, cy - r * 0.66}, {cx - r * 0.2, cy - r * 0.28}, {cx - r * 0.72, cy - r * 0.28}},
                      lighter(c, 0.5));
        } else {
            // The place of a gem not yet won: its outline around a dark hollow.
            p.polygon(cut(0.62, 0.26, 0.32, 0.58, 0.6), 0xFF1F2A44);
        }
    } else if (g == "battery") {
        p.roundRect(cx - r * 0.55, cy - r * 0.75, r * 1.1, r * 1.6, r * 0.18, edge);
        p.roundRect(cx - r * 0.2, cy - r * 0.92, r * 0.4, r * 0.2, r * 0.06, edge);
        p.roundRect(cx - r * 0.4, cy - r * 0.6, r * 0.8, r * 1.3, r * 0.1, 0xFF1F2A44);
        // Three charge bars stacked upwards, each 0.3 r high with a step of 0.4 r. Their tops lie
        // at 0.38, -0.02 and -0.42 r, and the lowest ends at 0.68 r, just inside the dark window
        // that ends at 0.7 r.
        for (int i = 0; i < 3; ++i)
            p.roundRect(cx - r * 0.3, cy + r * 0.38 - i * r * 0.4, r * 0.6, r * 0.3, r * 0.05, c);
    } else if (g == "ticket") {
        p.roundRect(cx - r * 0.95, cy - r * 0.55, r * 1.9, r * 1.1, r * 0.15, edge);
        p.roundRect(cx - r * 0.85, cy - r * 0.45, r * 1.7, r * 0.9, r * 0.1, c);
        // The notch is centred on the ticket's left edge, so half of it bites in. It has to follow
        // both rectangles, which would otherwise fill it again.
        p.disc(cx - r * 0.95, cy, r * 0.2, Paint::ERASE);
        // The dots sit at -0.33, -0.11, 0.11 and 0.33 r, even about the centre line; another count
        // needs another start or step.
        for (int i = 0; i < 4; ++i)
            p.disc(cx + r * 0.35, cy - r * 0.33 + i * r * 0.22, r * 0.06, edge);
        p.star(cx - r * 0.25, cy, r * 0.35, r * 0.15, 5, lighter(c, 0.6));
    } else if (g == "ball") {
        p.disc(cx, cy, r, edge);
        p.disc(cx, cy, r * 0.88, lighter(c, 0.2), c);
        // The band is as wide as the face (twice 0.88 r) and is raised by half its height to sit
        // on the centre line. The button discs come after it to cover its middle.
        p.roundRect(cx - r * 0.88, cy - w / 2, r * 1.76, w, 0, edge);
        p.disc(cx, cy, r * 0.3, edge);
        p.disc(cx, cy, r * 0.2, 0xFFFFFFFF);
    } else if (g == "star") {
        p.star(cx, cy + r * 0.05, r, r * 0.45, 5, edge);
        // Inner and outer radius keep the ratio 0.45 of the star beneath (0.36 / 0.8), so the rim
        // follows the same shape.
        p.star(cx, cy + r * 0.05, r * 0.8, r * 0.36, 5, c);
        p.star(cx - r * 0.12, cy - r * 0.05, r * 0.3, r * 0.14, 5, lighter(c, 0.6));
    } else if (g == "starslot") {
        // A star not yet won: its grey outline around a dark hollow, unlike the gold one of a clear.
        p.star(cx, cy + r * 0.05, r, r * 0.45, 5, c);
        p.star(cx, cy + r * 0.05, r * 0.7, r * 0.31, 5, 0xFF1F2A44);
    } else if (g == "check") {
        // Both wide strokes come before both narrow ones. Finishing one arm at a time would lay
        // the second arm's dark outline across the first arm's fill at the corner.
        p.line(cx - r * 0.65, cy, cx - r * 0.15, cy + r * 0.5, r * 0.34, edge);
        p.line(cx - r * 0.15, cy + r * 0.5, cx + r * 0.75, cy - r * 0.55, r * 0.34, edge);
        p.line(cx - r * 0.65, cy, cx - r * 0.15, cy + r * 0.5, r * 0.2, c);
        p.line(cx - r * 0.15, cy + r * 0.5, cx + r * 0.75, cy - r * 0.55, r * 0.2, c);
    } else if (g == "nix") {
        p.ring(cx, cy, r, r * 0.22, c);
        p.line(cx - r * 0.62, cy + r * 0.62, cx + r * 0.62, cy - r * 0.62, r * 0.22, c);
    } else if (g == "up" || g == "down") {
        // The sign turns one arrow either way: for "up" the tip lands at cy - 0.9 r and the shaft
        // ends at cy + 0.9 r, for "down" the reverse.
        const double s = g == "up" ? -1 : 1;
        p.polygon({{cx, cy + s * r * 0.9}, {cx - r * 0.85, cy - s * r * 0.1}, {cx - r * 0.35, cy - s * r * 0.1},
                   {cx - r * 0.35, cy - s * r * 0.9}, {cx + r * 0.35, cy - s * r * 0.9}, {cx + r * 0.35, cy - s * r * 0.1},
                   {cx + r * 0.85, cy - s * r * 0.1}},
                  c);
    } else if (g == "arrow") {
        p.polygon({{cx - r * 0.7, cy - r * 0.45}, {cx + r * 0.7, cy - r * 0.45}, {cx, cy + r * 0.6}}, edge);
        p.polygon({{cx - r * 0.5, cy - r * 0.33}, {cx + r * 0.5, cy - r * 0.33}, {cx, cy + r * 0.42}}, c);
    } else if (g == "finger" || g == "finger-down") {
        // A hand that stands above what it points at points down; the rectangles are mirrored about
        // the centre line, a top at t of height h moving to -t - h.
        const bool down = g == "finger-down";
        // For example, the palm with t = -0.1 and h = 1.0 covers -0.1 to 0.9 r upright, and -0.9
        // to 0.1 r when turned.
        const auto top = [&](double t, double h) { return cy + r * (down ? -t - h : t); };
        // Both outlines are laid before the two fills, and the fills overlap, so no dark line
        // separates finger and palm.
        p.roundRect(cx - r * 0.45, top(-0.1, 1.0), r * 0.9, r * 1.0, r * 0.3, edge);
        p.roundRect(cx - r * 0.2, top(-0.95, 1.2), r * 0.4, r * 1.2, r * 0.2, edge);
        p.roundRect(cx - r * 0.35, top(0, 0.8), r * 0.7, r * 0.8, r * 0.25, c);
        p.roundRect(cx - r * 0.1, top(-0.85, 1.0), r * 0.2, r * 1.0, r * 0.1, c);
    } else if (g == "fire") {
        p.disc(cx, cy + r * 0.3, r * 0.6, c);
        // The base of the triangle is the disc's own diameter, so the two join without a step.
        p.polygon({{cx - r * 0.6, cy + r * 0.3}, {cx, cy - r * 0.95}, {cx + r * 0.6, cy + r * 0.3}}, c);
        p.disc(cx, cy + r * 0.42, r * 0.32, 0xFFFFE27A);
    } else if (g == "drop") {
        p.disc(cx, cy + r * 0.3, r * 0.6, c);
        // The lower corners lie just inside the disc, 0.58 r across and 0.1 r above its centre,
        // about 0.589 r away against a radius of 0.6 r, which hides the joint.
        p.polygon({{cx - r * 0.58, cy + r * 0.2}, {cx, cy - r * 0.9}, {cx + r * 0.58, cy + r * 0.2}}, c);
        p.disc(cx - r * 0.2, cy + r * 0.25, r * 0.15, lighter(c, 0.6));
    } else if (g == "letter") {
        // This name has a colour in the table but no shape here; nothing is painted and the caller
        // is told so.
        return false;
    } else if (g == "lock" || g == "unlock") {
        // The open lock differs only by its shackle, moved right by 0.35 r. The body comes next
        // and covers the lower part of the ring.
        p.ring(cx + (g == "unlock" ? r * 0.35 : 0), cy - r * 0.3, r * 0.42, r * 0.16, c);
        p.roundRect(cx - r * 0.55, cy - r * 0.2, r * 1.1, r * 0.95, r * 0.15, c);
        p.disc(cx, cy + r * 0.2, r * 0.14, edge);
    } else if (g == "clock") {
        p.disc(cx, cy, r * 0.85, c);
        p.disc(cx, cy, r * 0.68, 0xFFFFFFFF);
        p.line(cx, cy, cx, cy - r * 0.5, w, edge);
        p.line(cx, cy, cx + r * 0.38, cy + r * 0.1, w, edge);
    } else if (g == "mail") {
        p.roundRect(cx - r * 0.8, cy - r * 0.55, r * 1.6, r * 1.1, r * 0.1, c);
        p.line(cx - r * 0.75, cy - r * 0.45, cx, cy + r * 0.1, w, edge);
        p.line(cx + r * 0.75, cy - r * 0.45, cx, cy + r * 0.1, w, edge);
    } else if (g == "present") {
        p.roundRect(cx - r * 0.7, cy - r * 0.25, r * 1.4, r * 1.0, r * 0.08, c);
        p.roundRect(cx - r * 0.8, cy - r * 0.5, r * 1.6, r * 0.3, r * 0.06, lighter(c, 0.2));
        // The ribbon runs from the lid's top at -0.5 r to the box's bottom at 0.75 r, so its
        // height depends on both rectangles.
        p.roundRect(cx - r * 0.12, cy - r * 0.5, r * 0.24, r * 1.25, 0, 0xFFF2C230);
        p.disc(cx - r * 0.25, cy - r * 0.65, r * 0.2, 0xFFF2C230);
        p.disc(cx + r * 0.25, cy - r * 0.65, r * 0.2, 0xFFF2C230);
    } else if (g == "gear") {
        // Eight spokes, one every 45 degrees, start at the centre. The disc after the loop covers
        // them up to 0.6 r, and what sticks out beyond it forms the teeth.
        for (int i = 0; i < 8; ++i) {
            const double a = i * PI / 4;
            p.line(cx, cy, cx + std::cos(a) * r * 0.85, cy + std::sin(a) * r * 0.85, r * 0.3, c);
        }
        p.disc(cx, cy, r * 0.6, c);
        p.disc(cx, cy, r * 0.25, edge);
    } else if (g == "flag") {
        p.line(cx - r * 0.55, cy - r * 0.85, cx - r * 0.55, cy + r * 0.85, w, c);
        // The cloth starts at -0.5 r, inside the pole's thickness, so no gap opens between them.
        p.polygon({{cx - r * 0.5, cy - r * 0.8}, {cx + r * 0.75, cy - r * 0.45}, {cx - r * 0.5, cy - r * 0.05}}, c);
    } else if (g == "bell") {
        p.disc(cx, cy - r * 0.2, r * 0.5, c);
        p.polygon({{cx - r * 0.5, cy - r * 0.2}, {cx + r * 0.5, cy - r * 0.2}, {cx + r * 0.75, cy + r * 0.5}, {cx - r * 0.75, cy + r * 0.5}}, c);
        p.disc(cx, cy + r * 0.65, r * 0.18, c);
    } else if (g == "book") {
        p.roundRect(cx - r * 0.75, cy - r * 0.6, r * 0.72, r * 1.2, r * 0.08, c);
        p.roundRect(cx + r * 0.03, cy - r * 0.6, r * 0.72, r * 1.2, r * 0.08, c);
    } else if (g == "next") {
        p.polygon({{cx + r * 0.8, cy}, {cx, cy - r * 0.7}, {cx, cy - r * 0.3}, {cx - r * 0.75, cy - r * 0.3},
                   {cx - r * 0.75, cy + r * 0.3}, {cx, cy + r * 0.3}, {cx, cy + r * 0.7}},
                  c);
    } else if (g == "back" || g == "prev") {
        // The mirror image of "next"; a change to one outline belongs in the other as well. "back"
        // and "prev" share this shape and differ only in their table rows.
        p.polygon({{cx - r * 0.8, cy}, {cx, cy - r * 0.7}, {cx, cy - r * 0.3}, {cx + r * 0.75, cy - r * 0.3},
                   {cx + r * 0.75, cy + r * 0.3}, {cx, cy + r * 0.3}, {cx, cy + r * 0.7}},
                  c);
    } else if (g == "sound" || g == "mute") {
        p.polygon({{cx - r * 0.7, cy - r * 0.25}, {cx - r * 0.35, cy - r * 0.25}, {cx + r * 0.05, cy - r * 0.65},
                   {cx + r * 0.05, cy + r * 0.65}, {cx - r * 0.35, cy + r * 0.25}, {cx - r * 0.7, cy + r * 0.25}},
                  c);
        if (g == "sound") {
            // Two arcs to the right of the speaker.
            for (double k : {0.45, 0.75})
                p.shape(cx, cy - r, cx + r, cy + r,
                        [=](double x, double y) {
                            // The function given to shape is negative inside and positive outside.
                            // This part is a ring of radius r * k and thickness w: with r = 20 and
                            // k = 0.75, it covers distances from 13.2 to 16.8.
                            const double d = std::fabs(std::hypot(x - cx, y - cy) - r * k) - w / 2;
                            // Taking the larger value keeps only what lies in both regions, here
                            // the ring and everything right of cx + 0.2 r. With r = 20, a point 16
                            // to the right gives max(-0.8, -12), which is inside; 16 to the left
                            // gives 20, which is outside.
                            return std::max(d, cx + r * 0.2 - x);
                        },
                        c);
        } else {
            p.line(cx + r * 0.3, cy - r * 0.3, cx + r * 0.8, cy + r * 0.3, w, c);
            p.line(cx + r * 0.3, cy + r * 0.3, cx + r * 0.8, cy - r * 0.3, w, c);
        }
    } else if (g == "question") {
        // The hook: a ring open at its lower left.
        p.shape(cx - r, cy - r, cx + r, cy + r * 0.3,
                [=](double x, double y) {
                    const double d = std::fabs(std::hypot(x - cx, y - cy + r * 0.3) - r * 0.34) - r * 0.11;
                    // The smaller value joins the right half and the upper half, and the larger
                    // one cuts the ring to that union, so only the lower left quarter is missing.
                    // With r = 10, a point 2.4 left of and 2.4 below the ring's centre gives 2.4
                    // and is left out, while its twin on the right gives about -1.1 and is
                    // painted.
                    return std::max(d, std::min(cx - x, y - (cy - r * 0.3)));
                },
                c);
        // The stem begins at 0.05 r, where the ring's band passes its lowest point, so hook and
        // stem join.
        p.line(cx, cy + r * 0.05, cx, cy + r * 0.3, r * 0.22, c);
        p.disc(cx, cy + r * 0.65, r * 0.14, c);
    } else if (g == "plus") {
        p.line(cx - r * 0.6, cy, cx + r * 0.6, cy, r * 0.3, c);
        p.line(cx, cy - r * 0.6, cx, cy + r * 0.6, r * 0.3, c);
    } else if (g == "close") {
        p.line(cx - r * 0.5, cy - r * 0.5, cx + r * 0.5, cy + r * 0.5, r * 0.28, c);
        p.line(cx - r * 0.5, cy + r * 0.5, cx + r * 0.5, cy - r * 0.5, r * 0.28, c);
    } else if (g == "pause") {
        p.roundRect(cx - r * 0.45, cy - r * 0.55, r * 0.3, r * 1.1, r * 0.06, c);
        p.roundRect(cx + r * 0.15, cy - r * 0.55, r * 0.3, r * 1.1, r * 0.06, c);
    } else if (g == "play") {
        p.polygon({{cx - r * 0.4, cy - r * 0.6}, {cx + r * 0.55, cy}, {cx - r * 0.4, cy + r * 0.6}}, c);
    } else if (g == "forward") {
        p.polygon({{cx - r * 0.7, cy - r * 0.55}, {cx, cy}, {cx - r * 0.7, cy + r * 0.55}}, c);
        p.polygon({{cx, cy - r * 0.55}, {cx + r * 0.7, cy}, {cx, cy + r * 0.55}}, c);
    } else if (g == "bulb") {
        p.disc(cx, cy - r * 0.2, r * 0.55, c);
        p.roundRect(cx - r * 0.25, cy + r * 0.25, r * 0.5, r * 0.45, r * 0.08, lighter(c, 0.5));
    } else if (g == "wing") {
        p.polygon({{cx - r * 0.8, cy + r * 0.4}, {cx + r * 0.8, cy - r * 0.7}, {cx + r * 0.4, cy + r * 0.1}, {cx + r * 0.7, cy + r * 0.05},
                   {cx + r * 0.1, cy + r * 0.45}},
                  c);
    } else if (g == "cards") {
        p.roundRect(cx - r * 0.7, cy - r * 0.55, r * 0.9, r * 1.2, r * 0.1, darker(c, 0.2));
        // The front card follows the darker one, so that it overlaps it.
        p.roundRect(cx - r * 0.2, cy - r * 0.65, r * 0.9, r * 1.2, r * 0.1, c);
    } else if (g == "missile") {
        p.roundRect(cx - r * 0.75, cy - r * 0.2, r * 1.2, r * 0.4, r * 0.2, c);
        p.polygon({{cx + r * 0.4, cy - r * 0.2}, {cx + r * 0.85, cy}, {cx + r * 0.4, cy + r * 0.2}}, c);
        p.polygon({{cx - r * 0.75, cy - r * 0.2}, {cx - r * 0.9, cy - r * 0.5}, {cx - r * 0.45, cy - r * 0.2}}, c);
        p.polygon({{cx - r * 0.75, cy + r * 0.2}, {cx - r * 0.9, cy + r * 0.5}, {cx - r * 0.45, cy + r * 0.2}}, c);
    } else if (g == "swap") {
        // The shaft ends at 0.5 r, inside the arrowhead that begins at 0.3 r, which hides its
        // blunt end. The second arrow is the first turned by half a circle.
        p.line(cx - r * 0.6, cy - r * 0.3, cx + r * 0.5, cy - r * 0.3, w, c);
        p.polygon({{cx + r * 0.3, cy - r * 0.6}, {cx + r * 0.8, cy - r * 0.3}, {cx + r * 0.3, cy}}, c);
        p.line(cx + r * 0.6, cy + r * 0.3, cx - r * 0.5, cy + r * 0.3, w, c);
        p.polygon({{cx - r * 0.3, cy}, {cx - r * 0.8, cy + r * 0.3}, {cx - r * 0.3, cy + r * 0.6}}, c);
    } else if (g == "talk") {
        p.roundRect(cx - r * 0.8, cy - r * 0.6, r * 1.6, r * 1.0, r * 0.3, c);
        p.polygon({{cx - r * 0.4, cy + r * 0.3}, {cx - r * 0.5, cy + r * 0.8}, {cx, cy + r * 0.3}}, c);
    } else if (g == "cube") {
        // The three faces share the corner at (cx, cy - 0.05 r), and their light, plain and dark
        // shades of c give the depth. Move that corner in all three or a gap opens.
        p.polygon({{cx, cy - r * 0.85}, {cx + r * 0.75, cy - r * 0.45}, {cx, cy - r * 0.05}, {cx - r * 0.75, cy - r * 0.45}}, lighter(c, 0.3));
        p.polygon({{cx - r * 0.75, cy - r * 0.45}, {cx, cy - r * 0.05}, {cx, cy + r * 0.85}, {cx - r * 0.75, cy + r * 0.45}}, c);
        p.polygon({{cx + r * 0.75, cy - r * 0.45}, {cx, cy - r * 0.05}, {cx, cy + r * 0.85}, {cx + r * 0.75, cy + r * 0.45}}, darker(c, 0.3));
    } else if (g == "search") {
        p.ring(cx - r * 0.15, cy - r * 0.15, r * 0.5, w * 1.2, c);
        // The handle starts about 0.495 r from the ring's centre, practically on its radius of 0.5
        // r.
        p.line(cx + r * 0.2, cy + r * 0.2, cx + r * 0.7, cy + r * 0.7, w * 1.5, c);
    } else if (g == "people") {
        p.disc(cx - r * 0.3, cy - r * 0.35, r * 0.25, c);
        p.disc(cx + r * 0.3, cy - r * 0.35, r * 0.25, c);
        p.roundRect(cx - r * 0.7, cy, r * 0.8, r * 0.6, r * 0.3, c);
        p.roundRect(cx - r * 0.1, cy, r * 0.8, r * 0.6, r * 0.3, c);
    } else if (g == "swords") {
        // One sword per pass, mirrored by the sign of side. The short guard crosses the blade at a
        // right angle exactly at its end, 0.55 r out and down.
        for (double side : {-1.0, 1.0}) {
            p.line(cx - side * r * 0.7, cy - r * 0.7, cx + side * r * 0.55, cy + r * 0.55, r * 0.2, c);
            p.line(cx + side * r * 0.35, cy + r * 0.75, cx + side * r * 0.75, cy + r * 0.35, r * 0.18, c);
        }
    } else if (g == "large") {
        // Arrows out to two corners, the "enlarge" mark: unlike a star it never reads as rarity.
        p.line(cx - r * 0.45, cy + r * 0.45, cx + r * 0.45, cy - r * 0.45, r * 0.28, c);
        p.polygon({{cx + r * 0.9, cy - r * 0.9}, {cx + r * 0.9, cy - r * 0.1}, {cx + r * 0.1, cy - r * 0.9}}, c);
        p.polygon({{cx - r * 0.9, cy + r * 0.9}, {cx - r * 0.9, cy + r * 0.1}, {cx - r * 0.1, cy + r * 0.9}}, c);
    } else if (g == "bolt") {
        // A lightning bolt, the quick skill: the robo enters with its skill gauge partly charged.
        p.polygon({{cx - r * 0.05, cy - r}, {cx + r * 0.6, cy - r}, {cx + r * 0.2, cy - r * 0.2}, {cx + r * 0.65, cy - r * 0.2},
                   {cx - r * 0.35, cy + r}, {cx - r * 0.05, cy + r * 0.15}, {cx - r * 0.55, cy + r * 0.15}},
                  c);
    } else if (g == "dots") {
        // The outer dots reach 0.65 + 0.26 = 0.91 r, so they stay within the radius. The dark rim
        // keeps them visible when c is as pale as the white in their table row.
        for (const double dx : {-0.65, 0.0, 0.65}) {
            p.disc(cx + r * dx, cy, r * 0.26, edge);
            p.disc(cx + r * dx, cy, r * 0.2, c);
        }
    } else if (g == "ship") {
        p.polygon({{cx + r * 0.9, cy}, {cx - r * 0.5, cy - r * 0.45}, {cx - r * 0.3, cy}, {cx - r * 0.5, cy + r * 0.45}}, c);
        // This disc has a fixed orange colour and is painted last, over the notch in the ship's
        // tail.
        p.disc(cx - r * 0.6, cy, r * 0.18, 0xFFFFB347);
    } else {
        // Reached by names without a branch, "plain" among them although it has a table row;
        // nothing has been painted at this point.
        return false;
    }
    return true;
}

} // namespace assetgen

/*
 * Paints a robo from plates, discs, bars and polygons, given a few facts about it. Machine::of
 * settles the facts and the seed's choices once; after that a Machine is only read, so equal
 * values give the same design at any size. MachineArt::draw wraps the painter and the target
 * square in a Box, whose helpers scale unit coordinates to pixels and put a dark edge round
 * plates, discs and bars. Painting runs from back to front and ends with weapon(), so the order of
 * the calls decides what covers what.
 */
#include "tools/asset-gen/MachineArt.h"

#include <cmath>

namespace assetgen {

Machine Machine::of(const nlohmann::json& facts, uint32_t seed, uint32_t chest)
{
    // The facts must be a JSON object, though it may be empty: value() falls back for a missing
    // key but throws when called on null or on an array.
    Machine m;
    m.seed = seed;
    m.chest = chest;
    // The seed's picks stay within the cases drawn below: range 0 to 5, param 0 to 4. Seed 100
    // gives range 100 % 6 = 4, the missile pods, and param 100 / 7 % 5 = 14 % 5 = 4, violet.
    m.range = facts.value("range", int(seed % 6));
    m.param = facts.value("param", int(seed / 7 % 5));
    m.enemy = facts.value("enemy", false);
    m.flying = facts.value("flying", false);
    m.large = facts.value("large", false);
    return m;
}

uint32_t Machine::armour() const
{
    // One hue per parameter type; enemies wear a dark, dull version of it.
    uint32_t base;
    // Param 0 and values without a case fall to steel. Gold can only come from the facts, since
    // the seed stops at 4.
    switch (param) {
    case 1: base = 0xFF3D7BD9; break; // blue
    case 2: base = 0xFFD9493D; break; // red
    case 3: base = 0xFF3DB36B; break; // green
    case 4: base = 0xFFB054D9; break; // violet
    case 10: base = 0xFFC9A43A; break; // gold: material robos
    default: base = 0xFFB8C0CC; break; // steel
    }
    // The enemy's version lies 72% of the way to a near-black, so some hue survives: steel
    // 0xFFB8C0CC becomes 0xFF52515C.
    return enemy ? mix(base, 0xFF2A2630, 0.72) : base;
}

uint32_t Machine::trim() const { return enemy ? 0xFFD13438 : 0xFFF2F4F7; }

uint32_t Machine::eye() const { return enemy ? 0xFFFF3B30 : 0xFF5CE1FF; }

namespace {

// Maps the unit square onto the canvas: u runs right and v runs down, both as fractions of the
// side s. With y = 10 and s = 200, v = 0.5 lands on pixel 110. Radii and widths passed to the
// helpers are fractions too, while calls made directly on p need pixels.
struct Box {
    Paint& p;
    double x, y, s;
    uint32_t outline;

    double X(double u) const { return x + u * s; }
    double Y(double v) const { return y + v * s; }
    // A rounded plate with a dark edge and a light top.
    void plate(double u0, double v0, double u1, double v1, double r, uint32_t c) const
    {
        // The edge is 1.5% of the side but at least one pixel, so that small icons keep it: 3 px
        // at side 200, and 1 px instead of 0.6 at side 40. The dark shape goes first, grown by o
        // all round, and the face then covers all but that rim.
        const double o = std::max(1.0, s * 0.015);
        p.roundRect(X(u0) - o, Y(v0) - o, (u1 - u0) * s + 2 * o, (v1 - v0) * s + 2 * o, r * s + o, outline);
        p.roundRect(X(u0), Y(v0), (u1 - u0) * s, (v1 - v0) * s, r * s, lighter(c, 0.25), darker(c, 0.2));
    }
    void disc(double u, double v, double r, uint32_t c) const
    {
        const double o = std::max(1.0, s * 0.015);
        p.disc(X(u), Y(v), r * s + o, outline);
        p.disc(X(u), Y(v), r * s, lighter(c, 0.2), darker(c, 0.15));
    }
    void glow(double u, double v, double r, uint32_t c) const
    {
        // A wide halo fades to nothing at 2.2 times the radius, under a bright core. There is no
        // dark edge, which would cut the light off.
        p.disc(X(u), Y(v), r * s * 2.2, withAlpha(c, 0.35), withAlpha(c, 0));
        p.disc(X(u), Y(v), r * s, lighter(c, 0.6), c);
    }
    void bar(double u0, double v0, double u1, double v1, double w, uint32_t c) const
    {
        const double o = std::max(1.0, s * 0.015);
        // The width is the bar's full thickness, so the edge adds o on both sides.
        p.line(X(u0), Y(v0), X(u1), Y(v1), w * s + 2 * o, outline);
        p.line(X(u0), Y(v0), X(u1), Y(v1), w * s, c);
    }
    // Takes its points by value because it converts them to pixels in place. It draws no edge; a
    // caller that wants one paints a larger dark polygon first.
    void poly(std::vector<Point> pts, uint32_t c) const
    {
        for (Point& q : pts)
            q = {X(q.x), Y(q.y)};
        p.polygon(pts, c);
    }
};

// The arm and weapon hang from the shoulder point, so they shift with a wide or hunched body. Some
// shapes leave the unit box: with the shoulder at 0.7 the enemy's blade ends at 1.04. A caller
// that wants the whole weapon in view has to leave a margin on the right.
void weapon(const Box& b, const Machine& m, double shoulderU, double shoulderV)
{
    const uint32_t metal = m.enemy ? 0xFF3A3A44 : 0xFF4A5568;
    const uint32_t armour = m.armour();
    switch (m.range) {
    case 0: // close range: a heavy fist (or a blade for enemies)
        b.bar(shoulderU, shoulderV, shoulderU + 0.12, shoulderV + 0.12, 0.08, armour);
        if (m.enemy) {
            b.poly({{shoulderU + 0.1, shoulderV + 0.08}, {shoulderU + 0.34, shoulderV + 0.02}, {shoulderU + 0.12, shoulderV + 0.16}},
                   0xFFE8E8F0);
        } else {
            b.disc(shoulderU + 0.15, shoulderV + 0.13, 0.07, armour);
        }
        break;
    case 1: // long rifle
        b.bar(shoulderU, shoulderV, shoulderU + 0.1, shoulderV + 0.08, 0.07, armour);
        b.plate(shoulderU + 0.02, shoulderV + 0.04, shoulderU + 0.2, shoulderV + 0.1, 0.02, metal);
        // The barrel ends at a fixed 0.99 rather than at an offset from the shoulder, so a large
        // machine gets a shorter barrel instead of one that runs further out of the box.
        b.bar(shoulderU + 0.18, shoulderV + 0.06, 0.99, shoulderV + 0.06, 0.03, metal);
        break;
    case 2: // shoulder cannon
        b.bar(shoulderU, shoulderV, shoulderU + 0.08, shoulderV + 0.12, 0.07, armour);
        b.plate(shoulderU - 0.12, shoulderV - 0.14, shoulderU + 0.26, shoulderV - 0.02, 0.04, metal);
        b.disc(shoulderU + 0.27, shoulderV - 0.08, 0.06, metal);
        // The bore is painted directly on the painter, in pixels, to leave out the edge that
        // Box::disc would add.
        b.p.disc(b.X(shoulderU + 0.27), b.Y(shoulderV - 0.08), 0.03 * b.s, 0xFF15171C);
        break;
    case 3: // beam emitter
        b.bar(shoulderU, shoulderV, shoulderU + 0.12, shoulderV + 0.08, 0.07, armour);
        b.plate(shoulderU + 0.08, shoulderV + 0.02, shoulderU + 0.22, shoulderV + 0.14, 0.03, metal);
        b.glow(shoulderU + 0.25, shoulderV + 0.08, 0.045, m.enemy ? 0xFFFF5E7A : 0xFF7CF2FF);
        break;
    case 4: // missile pods on the back
        b.plate(shoulderU - 0.46, shoulderV - 0.2, shoulderU - 0.22, shoulderV - 0.02, 0.03, metal);
        // Three warheads in a row inside the pod: from a shoulder at 0.7 they sit at 0.28, 0.36
        // and 0.44, within the pod's 0.24 to 0.48.
        for (int i = 0; i < 3; ++i)
            b.p.disc(b.X(shoulderU - 0.42 + i * 0.08), b.Y(shoulderV - 0.11), 0.025 * b.s, 0xFFEB5757);
        b.bar(shoulderU, shoulderV, shoulderU + 0.12, shoulderV + 0.12, 0.07, armour);
        b.disc(shoulderU + 0.14, shoulderV + 0.13, 0.045, armour);
        break;
    // Takes range 5 and also any number the other cases don't know, so every machine ends up
    // armed.
    default: // rail gun: two long rails
        b.bar(shoulderU, shoulderV, shoulderU + 0.1, shoulderV + 0.08, 0.07, armour);
        b.bar(shoulderU + 0.05, shoulderV + 0.03, 0.99, shoulderV + 0.03, 0.025, metal);
        b.bar(shoulderU + 0.05, shoulderV + 0.1, 0.99, shoulderV + 0.1, 0.025, metal);
        for (int i = 0; i < 3; ++i)
            b.p.roundRect(b.X(shoulderU + 0.2 + i * 0.1), b.Y(shoulderV + 0.0), 0.03 * b.s, 0.13 * b.s, 0.01 * b.s,
                          m.enemy ? 0xFFD13438 : 0xFF5CE1FF);
        break;
    }
}

} // namespace

void MachineArt::draw(Paint& paint, const Machine& m, double x, double y, double size)
{
    const Box b{paint, x, y, size, 0xFF141821};
    const uint32_t armour = m.armour();
    const uint32_t dark = darker(armour, 0.35);
    const uint32_t trim = m.trim();
    // Extra width on each flank, as a fraction of the side. At size 200 the torso grows from 80 to
    // 108 px. Parts nearer the middle move by half of it, which keeps the legs apart and the chest
    // plate centred.
    const double wide = m.large ? 0.07 : 0;
    // The torso spans 0.3-0.7 across and 0.46-0.8 down; the chest plate in the robo's key colour
    // (0.54-0.78 down) covers its middle in every pose of the armature.
    const double torsoTop = m.enemy ? 0.5 : 0.46;

    if (m.flying) {
        // Wings behind, a thruster and its flame below the body.
        b.poly({{0.42, 0.52}, {0.06, 0.3 + (m.seed % 3) * 0.04}, {0.16, 0.56}, {0.04, 0.66}, {0.4, 0.66}}, dark);
        b.poly({{0.36, 0.8}, {0.64, 0.8}, {0.56, 0.9}, {0.44, 0.9}}, 0xFF4A5568);
        paint.disc(b.X(0.5), b.Y(0.94), 0.06 * size, 0xFFFFF1A8, withAlpha(0xFFFF8A3D, 0.2));
    } else {
        // Legs: the far one darker, then the near one; broad feet.
        b.plate(0.36 - wide, 0.76, 0.46 - wide / 2, 0.96, 0.03, dark);
        // The legs start at 0.76, above the torso's lower edge at 0.8, so that the torso painted
        // later hides their tops.
        b.plate(0.54 + wide / 2, 0.76, 0.64 + wide, 0.96, 0.03, armour);
        b.plate(0.32 - wide, 0.93, 0.48 - wide / 2, 1.0, 0.025, darker(armour, 0.5));
        b.plate(0.52 + wide / 2, 0.93, 0.7 + wide, 1.0, 0.025, darker(armour, 0.3));
    }
    // The far arm hangs behind the torso.
    b.bar(0.33 - wide, torsoTop + 0.06, 0.26 - wide, torsoTop + 0.24, 0.07, dark);

    b.plate(0.3 - wide, torsoTop, 0.7 + wide, 0.8, 0.06, armour);
    // Flat, so that the key reads the same anywhere on the plate.
    b.plate(0.36 - wide / 2, 0.54, 0.64 + wide / 2, 0.78, 0.04, m.chest);
    // The plate's face is shaded, so the same rectangle is painted again in the plain chest
    // colour, leaving only the dark edge of the first pass. Its width, 0.28 + wide, is the plate's
    // own, and the two must change together.
    b.p.roundRect(b.X(0.36 - wide / 2), b.Y(0.54), (0.28 + wide) * size, 0.24 * size, 0.04 * size, m.chest);
    b.p.roundRect(b.X(0.4), b.Y(0.56), 0.2 * size, 0.03 * size, 0.015 * size, withAlpha(0xFFFFFFFF, 0.45));

    if (m.enemy) {
        // Hunched: a wedge head sunk between spiked shoulders, one red eye.
        b.poly({{0.24 - wide, torsoTop + 0.02}, {0.3 - wide, torsoTop - 0.14}, {0.38 - wide, torsoTop + 0.02}}, trim);
        b.poly({{0.62 + wide, torsoTop + 0.02}, {0.72 + wide, torsoTop - 0.16}, {0.78 + wide, torsoTop + 0.02}}, trim);
        // The larger dark wedge serves as the edge of the smaller one on top, as poly() draws
        // none.
        b.poly({{0.38, torsoTop + 0.04}, {0.42, torsoTop - 0.12}, {0.64, torsoTop - 0.1}, {0.7, torsoTop + 0.04}}, 0xFF141821);
        b.poly({{0.395, torsoTop + 0.03}, {0.43, torsoTop - 0.105}, {0.63, torsoTop - 0.09}, {0.68, torsoTop + 0.03}}, dark);
        b.glow(0.6, torsoTop - 0.04, 0.03, m.eye());
        b.p.line(b.X(0.3 - wide), b.Y(0.62), b.X(0.36 - wide / 2), b.Y(0.62), 0.02 * size, trim);
        b.p.line(b.X(0.64 + wide / 2), b.Y(0.62), b.X(0.7 + wide), b.Y(0.62), 0.02 * size, trim);
    } else {
        // Upright: a rounded head with a visor and an antenna.
        b.bar(0.47, torsoTop - 0.18, 0.44 + (m.seed % 4) * 0.02, torsoTop - 0.27, 0.015, trim);
        // The tip repeats the end point of the antenna above, which the seed puts at 0.44, 0.46,
        // 0.48 or 0.5. The head comes afterwards and hides the antenna's foot.
        b.disc(0.44 + (m.seed % 4) * 0.02, torsoTop - 0.27, 0.02, m.eye());
        b.plate(0.4, torsoTop - 0.19, 0.61, torsoTop - 0.01, 0.06, armour);
        b.p.roundRect(b.X(0.47), b.Y(torsoTop - 0.13), 0.15 * size, 0.05 * size, 0.025 * size, 0xFF141821);
        b.p.roundRect(b.X(0.49), b.Y(torsoTop - 0.12), 0.11 * size, 0.03 * size, 0.015 * size, m.eye());
        b.disc(0.3 - wide, torsoTop + 0.05, 0.07, armour);
        b.p.roundRect(b.X(0.24 - wide), b.Y(torsoTop + 0.03), 0.12 * size, 0.02 * size, 0.01 * size, trim);
    }
    // The near shoulder and the weapon arm, pointing right.
    b.disc(0.68 + wide, torsoTop + 0.06, 0.07, armour);
    weapon(b, m, 0.7 + wide, torsoTop + 0.08);
}

} // namespace assetgen

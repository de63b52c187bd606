/*
 * Checks the timed effects a model plays on its pose, its flicker, and its colour, hover and
 * scroll rules. affect starts a run, update advances it by Zo::dt, and the result is read from
 * pose, which returns to neutral when the run ends. The table test steps one millisecond at a time
 * so that a pose can be compared at an exact elapsed time, while the other timing tests use
 * frame-sized steps. Flicker also needs the static updateFlicker before the models update.
 */
#include "support/ZoRig.h"

#include "zokr/ZoModel.h"
#include "zokr/camera/ZoCamera.h"
#include "zokr/input/ZoInputDevices.h"

#include <gtest/gtest.h>

#include <cmath>

using strelltest::ZoRig;
using zokr::Zo;
using zokr::ZoModel;

namespace {

struct Model : ZoModel {
    Model(double w = 0, double h = 0)
        : ZoModel(0, 0, "v", "f", 4, plat::TextureFilter::Linear)
    {
        // The size is set directly, without an image; the pressed and released kinds in the table
        // are given one.
        width = w;
        height = h;
    }
};

struct Expected {
    // The defaults are the neutral pose, so a row lists values only up to the last one that
    // differs: {0, 3} is an offsetY of 3 and nothing else.
    double offsetX = 0, offsetY = 0, scaleX = 1, scaleY = 1, alpha = 1, colour = 1, angle = 0;
};

// The pose of a run after e ms of game time, stepping a millisecond at a time.
zokr::ZoPose poseAt(int32_t type, int32_t ms, int32_t e, int32_t work = 0, double w = 0, double h = 0)
{
    Model model(w, h);
    // One update then equals one millisecond, and the step count is the elapsed time.
    Zo::dt = 0.001;
    model.affect(type, ms);
    // Set after affect, so that starting the run cannot overwrite the value, and before the first
    // update that may read it.
    model._affectionWork = work;
    // A timed run shows e = 0 at once; an endless one starts at e = 1.
    const int32_t steps = ms < 0 ? e - 1 : e;
    // A timed run with e = 50 takes 50 updates; an endless one takes 49, and with e = 1 it takes
    // none.
    for (int32_t i = 0; i < steps; ++i)
        model.update();
    return model.pose;
}

} // namespace

TEST(ZoAffection, EachKindFollowsItsFormula)
{
    struct Case {
        const char* name;
        int32_t type;
        int32_t ms;
        int32_t e;
        Expected expected;
        // Only the low parabola row gives a work value: with -35 its top is at -35, while the
        // plain parabola reaches -140 with 0.
        int32_t work = 0;
        double w = 0, h = 0;
    };
    // Elapsed times stay below the duration in timed rows, so no pose is taken after the end. Rows
    // with a short duration test kinds that scale with it: 50 of 200 ms gives alpha 0.25, and 100
    // of 400 ms gives a slide of 25 with alpha 0.75. Other kinds have a fixed pace: swing is at 3
    // after 125 ms and at -3 after 375, which fits a 500 ms cycle, and rotate turns 50 in 1000 ms
    // where the slow one turns 20 in 800. The unknown kind must leave the pose neutral.
    const Case cases[] = {
        {"crash first step", ZoModel::AFFECTION_CRASH, 1000, 0, {6, 0}},
        {"crash second step", ZoModel::AFFECTION_CRASH, 1000, 40, {0, -6}},
        {"huge crash sixth step", ZoModel::AFFECTION_CRASH_HUGE, 1000, 170, {-17, 0}},
        {"crash rotate", ZoModel::AFFECTION_CRASH_ROTATE, 1000, 60, {0, -2, 1, 1, 1, 1, 20}},
        {"swing starts level", ZoModel::AFFECTION_SWING, -1, 1, {0, 0}},
        {"swing top", ZoModel::AFFECTION_SWING, 1000, 125, {0, 3}},
        {"swing bottom", ZoModel::AFFECTION_SWING, 1000, 375, {0, -3}},
        {"hop", ZoModel::AFFECTION_HOP, 1000, 150, {0, -16}},
        {"tremble reversed", ZoModel::AFFECTION_TREMBLE_REV, 1000, 100, {0.6, 0}},
        {"stretch", ZoModel::AFFECTION_STRETCH, 1000, 50, {0, 0, 1, 0.5}},
        {"elastic", ZoModel::AFFECTION_ELASTIC, 1000, 100, {0, 0, 1.1, 1.1}},
        {"alpha over the duration", ZoModel::AFFECTION_ALPHA_TIMER, 200, 50, {0, 0, 1, 1, 0.25}},
        {"fade and grow", ZoModel::AFFECTION_ALPHA_INV_EXPANSION, 1000, 40, {0, 0, 1.2, 1.2, 0.6}},
        {"fade and grow over the duration", ZoModel::AFFECTION_ALPHA_INV_EXPANSION_TIMER, 1000, 500,
            {0, 0, 1.25, 1.25, 0.5}},
        {"fade sliding right", ZoModel::AFFECTION_ALPHA_INV_SLIDE_RIGHT, 400, 100, {25, 0, 1, 1, 0.75}},
        {"colour plateau", ZoModel::AFFECTION_COLOR_RECIPRO_FAST_FADEIN_LONG, 5000, 1500, {0, 0, 1, 1, 1, 1}},
        {"colour falling", ZoModel::AFFECTION_COLOR_RECIPRO_FAST_FADEIN_LONG, 5000, 2100, {0, 0, 1, 1, 1, 0.5}},
        {"endless colour fade-in", ZoModel::AFFECTION_COLOR_RECIPRO_FADEIN, -1, 50, {0, 0, 1, 1, 1, 0.5}},
        {"rotate", ZoModel::AFFECTION_ROTATE, 5000, 1000, {0, 0, 1, 1, 1, 1, 50}},
        {"rotate back slowly", ZoModel::AFFECTION_ROTATE_REVERSE_SLOW, 5000, 800, {0, 0, 1, 1, 1, 1, -20}},
        {"pressed reaches its size", ZoModel::AFFECTION_PRESSED, 1000, 70, {0, 0, 1.1, 1.1}, 0, 150, 50},
        {"pressed stays", ZoModel::AFFECTION_PRESSED, 1000, 140, {0, 0, 1.1, 1.1}, 0, 150, 50},
        {"released halfway", ZoModel::AFFECTION_RELEASED, 1000, 20, {0, 0, 1.05, 1.05}, 0, 150, 50},
        {"shrink moving left", ZoModel::AFFECTION_REDUCTION_MOVE_SHORT_LEFT, 1000, 100, {-2.8, 0, 0.3, 0.3}},
        {"parabola top", ZoModel::AFFECTION_PARABOLA_Y, 1000, 500, {0, -140}},
        {"parabola rising", ZoModel::AFFECTION_PARABOLA_Y, 1000, 250, {0, -140 * std::sqrt(0.5)}},
        {"low parabola top", ZoModel::AFFECTION_PARABOLA_Y_LOW, 1000, 500, {0, -35}, -35},
        {"alpha zero to max", ZoModel::AFFECTION_ALPHA_RECIPRO_ZERO_TO_MAX, 1000, 150, {0, 0, 1, 1, 0.5}},
        {"stamp falling", ZoModel::AFFECTION_STAMP, 1000, 200, {0, 0, 1.85, 1.85}},
        {"stamp landing", ZoModel::AFFECTION_STAMP, 1000, 450, {0, 0, 1.35, 1.35}},
        {"warp growing", ZoModel::AFFECTION_WARP, 5000, 125, {0, 0, 1.2, 1.2, 1, 1, -3.125}},
        {"warp speeding up", ZoModel::AFFECTION_WARP, 5000, 750, {0, 0, 1.5, 1.5, 1, 1, -750.0 / 22}},
        {"warp done", ZoModel::AFFECTION_WARP, 5000, 4500, {0, 0, 1, 1, 1, 1, -112.5}},
        {"short crash fourth step", ZoModel::AFFECTION_CRASH_SHORT, 5000, 110, {-4, 0}},
        {"short swing top", ZoModel::AFFECTION_SWING_SHORT, 5000, 125, {0, 2}},
        {"fast swing top", ZoModel::AFFECTION_SWING_FAST, 5000, 65, {0, 3}},
        {"slow swing starts level", ZoModel::AFFECTION_SWING_SLOW, 5000, 0, {0, 0}},
        {"slow swing top", ZoModel::AFFECTION_SWING_SLOW, 5000, 250, {0, 4}},
        {"large swing bottom", ZoModel::AFFECTION_SWING_LARGE, 5000, 375, {0, -5}},
        {"hop reversed", ZoModel::AFFECTION_HOP_REV, 5000, 75, {0, 8}},
        {"tremble", ZoModel::AFFECTION_TREMBLE, 5000, 250, {3, 0}},
        {"slow elastic", ZoModel::AFFECTION_ELASTIC_SLOW, 5000, 150, {0, 0, 1.075, 1.075}},
        {"large elastic", ZoModel::AFFECTION_ELASTIC_LARGE, 5000, 300, {0, 0, 1.225, 1.225}},
        {"ability elastic", ZoModel::AFFECTION_ELASTIC_FOR_ABILITY, 5000, 250, {0, 0, 1.1, 1.1}},
        {"stretch back", ZoModel::AFFECTION_STRETCH_REVERSE, 5000, 25, {0, 0, 1, 0.75}},
        {"alpha", ZoModel::AFFECTION_ALPHA, 5000, 30, {0, 0, 1, 1, 0.3}},
        {"alpha inverted", ZoModel::AFFECTION_ALPHA_INV, 5000, 30, {0, 0, 1, 1, 0.7}},
        {"alpha mask", ZoModel::AFFECTION_ALPHA_MASK, 5000, 100, {0, 0, 1, 1, 0.75}},
        {"alpha back and forth", ZoModel::AFFECTION_ALPHA_RECIPRO, 5000, 300, {0, 0, 1, 1, 0.65}},
        {"colour fast fade-in", ZoModel::AFFECTION_COLOR_RECIPRO_FAST_FADEIN, 5000, 150, {0, 0, 1, 1, 1, 0.55}},
        {"colour half", ZoModel::AFFECTION_COLOR_RECIPRO_HALF, 5000, 1800, {0, 0, 1, 1, 1, 0.25}},
        {"colour more than half", ZoModel::AFFECTION_COLOR_RECIPRO_MORE_HALF, 5000, 600, {0, 0, 1, 1, 1, 1}},
        {"colour fade-out", ZoModel::AFFECTION_COLOR_RECIPRO_FADEOUT, 400, 100, {0, 0, 1, 1, 1, 0.75}},
        {"colour middle", ZoModel::AFFECTION_COLOR_RECIPRO_FAST_FADEIN_MIDDLE, 5000, 300, {0, 0, 1, 1, 1, 0.5}},
        {"colour back and forth", ZoModel::AFFECTION_COLOR_RECIPRO, 5000, 1500, {0, 0, 1, 1, 1, 0.65}},
        {"colour more than half, slowly", ZoModel::AFFECTION_COLOR_RECIPRO_MORE_HALF_SLOW, 5000, 600,
            {0, 0, 1, 1, 1, 0.75}},
        {"rotate slowly", ZoModel::AFFECTION_ROTATE_SLOW, 5000, 800, {0, 0, 1, 1, 1, 1, 20}},
        {"pressed and turning back", ZoModel::AFFECTION_PRESSED_ROTATE_REVERSE, 5000, 35,
            {0, 0, 1.05, 1.05, 1, 1, -0.875}, 0, 150, 50},
        {"released and turning back", ZoModel::AFFECTION_RELEASED_ROTATE_REVERSE, 5000, 40, {0, 0, 1, 1, 1, 1, -1}, 0,
            150, 50},
        {"expansion", ZoModel::AFFECTION_EXPANSION, 5000, 100, {0, 0, 0.7, 0.7}},
        {"expansion stops at 1", ZoModel::AFFECTION_EXPANSION, 5000, 200, {0, 0, 1, 1}},
        {"reduction", ZoModel::AFFECTION_REDUCTION, 5000, 50, {0, 0, 0.65, 0.65}},
        {"alpha long plateau rising", ZoModel::AFFECTION_ALPHA_RECIPRO_FAST_FADEIN_LONG, 5000, 600, {0, 0, 1, 1, 0.5}},
        {"alpha falling over the duration", ZoModel::AFFECTION_ALPHA_INV_TIMER, 200, 50, {0, 0, 1, 1, 0.75}},
        {"alpha middle plateau falling", ZoModel::AFFECTION_ALPHA_RECIPRO_FAST_FADEIN_MIDDLE, 5000, 1050,
            {0, 0, 1, 1, 0.5}},
        {"fade sliding left", ZoModel::AFFECTION_ALPHA_INV_SLIDE_LEFT, 400, 100, {-25, 0, 1, 1, 0.75}},
        {"unknown kind", 5, 1000, 100, {}},
    };
    ZoRig rig;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const zokr::ZoPose p = poseAt(c.type, c.ms, c.e, c.work, c.w, c.h);
        // The poses come from floating-point steps and sines, so they are compared within a small
        // tolerance.
        EXPECT_NEAR(p.offsetX, c.expected.offsetX, 1e-9);
        EXPECT_NEAR(p.offsetY, c.expected.offsetY, 1e-9);
        EXPECT_NEAR(p.scaleX, c.expected.scaleX, 1e-9);
        EXPECT_NEAR(p.scaleY, c.expected.scaleY, 1e-9);
        EXPECT_NEAR(p.alpha, c.expected.alpha, 1e-9);
        // The colour effects change the channels alike, so one expected value serves for red and
        // blue.
        EXPECT_NEAR(p.red, c.expected.colour, 1e-9);
        EXPECT_NEAR(p.blue, c.expected.colour, 1e-9);
        EXPECT_NEAR(p.angle, c.expected.angle, 1e-9);
    }
}

TEST(ZoAffection, TimedRunsCallBackOnceAndEndNeutral)
{
    ZoRig rig;
    Model model;
    int calls = 0;
    Zo::dt = 1.0 / 60;
    model.affect(ZoModel::AFFECTION_ALPHA_INV_TIMER, 200, [&] { ++calls; });
    // The first pose is shown by affect itself, before an update has run.
    EXPECT_DOUBLE_EQ(model.pose.alpha, 1);
    std::vector<double> alphas;
    // The run is over after 13 updates; one more would reveal a callback that fires twice or a
    // pose that does not stay neutral.
    for (int i = 0; i < 14; ++i) {
        model.update();
        alphas.push_back(model.pose.alpha);
    }
    EXPECT_EQ(calls, 1);
    // Falling 16 ms a frame; the callback comes in the step at e = 192 and the next pose is neutral.
    EXPECT_DOUBLE_EQ(alphas[0], 184 / 200.0);
    EXPECT_DOUBLE_EQ(alphas[11], 8 / 200.0);
    EXPECT_DOUBLE_EQ(alphas[12], 1);
    EXPECT_FALSE(model.hasAffection());

    // A duration of 0 ends at the first update without calling back, as the count at the end
    // shows.
    model.affect(ZoModel::AFFECTION_ALPHA, 0, [&] { ++calls; });
    model.update();
    EXPECT_FALSE(model.hasAffection());
    model.affect(ZoModel::AFFECTION_SWING, -1, [&] { ++calls; });
    EXPECT_TRUE(model.hasAffection());
    model.update();
    // Stopping by hand resets the pose at once, with no update in between, and does not call back
    // either.
    model.affect(ZoModel::AFFECTION_NONE);
    EXPECT_DOUBLE_EQ(model.pose.offsetY, 0);
    EXPECT_FALSE(model.hasAffection());
    EXPECT_EQ(calls, 1);

    // A destroyed model stops its run; destroying it again leaves the pose alone.
    model.affect(ZoModel::AFFECTION_HOP, -1);
    model.destroy();
    EXPECT_FALSE(model.hasAffection());
    model.affect(ZoModel::AFFECTION_HOP, -1);
    model.destroy();
    // A run can be started on a destroyed model, and the second destroy does nothing, so this run
    // is still there.
    EXPECT_TRUE(model.hasAffection());
}

TEST(ZoAffection, FlickerHidesInStepAndStopsOnTime)
{
    struct Case {
        double dt;
        const char* expected;
    };
    // One letter per frame, H hidden and S shown. At 1/60 s the state holds for two frames after
    // the first; at 0.03 s it changes on each frame.
    const Case cases[] = {{1.0 / 60, "HSSHHSSH"}, {0.03, "SHSHSHSH"}};
    for (const Case& c : cases) {
        ZoRig rig;
        Model model;
        // -1 makes the flicker endless, as it does for affect.
        model.flicker(-1, 4);
        std::string seen;
        for (int i = 0; i < 8; ++i) {
            Zo::dt = c.dt;
            // The step is advanced once per frame for the whole class, and before the model's
            // update, which then picks up the new state.
            ZoModel::updateFlicker();
            model.update();
            seen += model.pose.hide ? 'H' : 'S';
        }
        EXPECT_EQ(seen, c.expected) << c.dt;
    }
    ZoRig rig;
    Model timed;
    timed.flicker(600);
    // With the clock standing, even 100 updates must not hide the model.
    Zo::dt = 0;
    for (int i = 0; i < 100; ++i)
        timed.update();
    EXPECT_FALSE(timed.pose.hide);
    int hiddenAfter = 0;
    for (int i = 0; i < 60; ++i) {
        Zo::dt = 1.0 / 60;
        ZoModel::updateFlicker();
        timed.update();
        // Frames count as 16 whole milliseconds: 37 updates make 592 and the 38th, at i = 37,
        // makes 608, past the 600 asked for. From then on the model must stay visible.
        if (i >= 37 && timed.pose.hide)
            ++hiddenAfter;
    }
    EXPECT_EQ(hiddenAfter, 0);
}

TEST(ZoModel, ColourAlphaAndScrollRules)
{
    ZoRig rig;
    rig.start(std::make_shared<zokr::ZoState>());
    Model m(20, 20);
    // Values outside 0 to 1 are clamped: 1.5 becomes 1 and -0.2 becomes 0.
    m.setAlpha(1.5);
    EXPECT_EQ(m.alpha(), 1);
    m.setAlpha(-0.2);
    EXPECT_EQ(m.alpha(), 0);
    m.setAlpha(0.3);
    m.setColor(1, 0, 0);
    // Without a fourth argument setColor keeps the alpha set before; with one it replaces it.
    EXPECT_DOUBLE_EQ(m.colorComponent.alpha, 0.3);
    m.setColor(1, 0, 0, 0.5);
    EXPECT_DOUBLE_EQ(m.colorComponent.alpha, 0.5);
    // Setting the colour's alpha leaves the entity's own alpha alone.
    EXPECT_EQ(m.entityAlpha, 1);
    Model fresh;
    fresh.addColor(0xFF000000);
    // Bytes of FF or 00 alone would give 1 or 0, so 0.5 shows that addColor mixes with the present
    // colour instead of replacing it.
    EXPECT_DOUBLE_EQ(fresh.colorComponent.red, 0.5);
    EXPECT_DOUBLE_EQ(fresh.colorComponent.alpha, 1);
    m.centerOrigin();
    EXPECT_EQ(m.origin.x, 10);

    // A fixed model hovers under the pointer's screen position wherever the camera stands.
    auto pointer = std::make_shared<strelltest::FakePointer>();
    Zo::installInput(pointer, nullptr, nullptr);
    Zo::camera()->x = 500;
    // The camera was moved by hand, so it is updated before hover depends on its position.
    Zo::camera()->update();
    m.make(10, 10);
    m.noScroll();
    pointer->x = 515;
    pointer->y = 15;
    // The pointer is in world coordinates: 515 less the camera's 500 is 15 on the screen, which
    // hits a 20 wide model placed at 10.
    EXPECT_TRUE(m.hover());
    m.scroll = zokr::ZoPoint(1, 1);
    // With a factor of 1 the model stands in the world, so 515 misses it and only 15 hits.
    EXPECT_FALSE(m.hover());
    pointer->x = 15;
    EXPECT_TRUE(m.hover());

    // A group's scroll reaches its members' factors where they are 1.
    auto group = std::make_shared<zokr::ZoGroup>();
    group->noScroll();
    auto full = std::make_shared<Model>();
    auto half = std::make_shared<Model>();
    half->scroll = zokr::ZoPoint(0.5, 1);
    group->add(full).add(half);
    // The check is made per axis: full takes the group's 0, while half keeps its own 0.5 in x and
    // takes 0 only in y.
    EXPECT_EQ(full->scroll.x, 0);
    EXPECT_EQ(half->scroll.x, 0.5);
    EXPECT_EQ(half->scroll.y, 0);
}

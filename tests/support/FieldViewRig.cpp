/*
 * Runs a headless battle together with its field view on a test screen, with placeholder armatures
 * in place of the art. The constructor installs the armature source before the view exists, builds
 * the battle on that view, then hands the battle's field back to the view. Each frame steps the
 * rules, then the view, then the screen. Tests can hold back chosen robos' armatures and release
 * them later, to see the view while loads are open.
 */
#include "support/FieldViewRig.h"

#include "tav/battle/field/view/RoboView.h"
#include "tav/battle/field/view/SectionMarkers.h"
#include "tav/ports/SkeletonClockHook.h"

#include "platform/skeleton/PlaceholderArmature.h"
#include "platform/skeleton/WorldClock.h"
#include "zokr/ZoHooks.h"

#include <gtest/gtest.h>

namespace strelltest {

uint32_t FieldArmatures::colorOf(int32_t roboId)
{
    static constexpr uint32_t colors[] = {0xFF2060C0, 0xFF20A040, 0xFFC04020, 0xFF8040C0, 0xFFC0A020, 0xFF20A0A0};
    // The cast to an unsigned type keeps the index in range for negative ids too. Id 8 with six
    // colours gives index 2.
    return colors[size_t(roboId) % std::size(colors)];
}

void FieldArmatures::loadArmature(const std::string& path, Callback cb, std::optional<plat::BitmapFilter> filter)
{
    // Noted before the callback check, so requests made without a callback show up as well.
    requests.push_back(path);
    if (!cb)
        return;
    plat::PlaceholderArmature::Spec spec;
    const std::string robo = "rsrc/robo/_";
    bool hold = false;
    if (path.rfind(robo, 0) == 0) {
        // The id is the number right after the prefix: "rsrc/robo/_12" gives 12. A path with no
        // number there throws.
        const int32_t id = std::stoi(path.substr(robo.size()));
        hold = held.count(id) > 0;
        // Narrower than the robo's box, so that the bar beside the body stays in sight.
        const auto size = sizes.find(id);
        spec.width = size != sizes.end() ? size->second.first : 50;
        spec.height = size != sizes.end() ? size->second.second : 70;
        spec.color = colorOf(id);
        spec.anchor = plat::PlaceholderArmature::Anchor::Feet;
        spec.bones = plat::PlaceholderArmature::roboBones();
        // Must follow the assignment of the full bone list, which would otherwise bring the bone
        // back.
        if (withoutInfoBone.count(id))
            std::erase(spec.bones, std::string("info_null"));
        spec.labels = plat::PlaceholderArmature::roboLabels();
        if (shootLoops.count(id)) {
            spec.labels.push_back({"shoot_loop1", 0.3f, 0});
            spec.labels.push_back({"shoot_loop2", 0.3f, 0});
            spec.bones.push_back("muzzle_null_shoot1");
        }
    } else {
        spec.width = 24;
        spec.height = 24;
        spec.color = 0xFFFFFF00;
        spec.labels = plat::PlaceholderArmature::effectLabels();
        // The carried drops change as they fly and flash where they pay out.
        if (path.find("backpack_01") != std::string::npos || path.find("treasurebox") != std::string::npos)
            spec.labels.insert(spec.labels.end(), {{"change", 0.4f, 1}, {"changeloop", 0.6f, 0}, {"flash", 0.3f, 1}});
    }
    auto factory = std::make_shared<plat::SkeletonFactory>();
    // The enemy's colour matrix is the resource pipeline's to apply.
    factory->setTextureFilter(std::move(filter));
    factory->parse(plat::PlaceholderArmature::write(spec));
    if (hold) {
        // The armature is already built; only the callback waits, and it shares ownership of the
        // factory until then.
        heldLoads_.push_back([cb = std::move(cb), factory] { cb(factory); });
        return;
    }
    cb(factory);
}

void FieldArmatures::releaseHeld()
{
    // The list is moved out first, because a callback may ask for another held armature. That load
    // joins the emptied list and waits for the next release.
    auto loads = std::move(heldLoads_);
    heldLoads_.clear();
    for (const auto& load : loads)
        load();
}

FieldViewRig::FieldViewRig(uint64_t seed)
{
    ui.startScreen();
    // The balloon frames at sizes their 9-slice grids fit.
    ui.assets->sizes["builtin/skillfukidasi"] = {60, 60};
    ui.assets->sizes["builtin/skillfukidasi2"] = {20, 16};
    ui.assets->sizes["builtin/mat_condition"] = {90, 44};
    tav::ArmatureSource::install(armatures);
    plat::WorldClock::resetForTests();
    // Armatures play on, so that effects end when their animations do.
    zokr::ZoHooks::skeletonClock = std::make_shared<tav::SkeletonClockHook>();
    // A battle keeps reporting to the view it was built with, so the old one goes before a new
    // view is made.
    core.battle.reset();
    view = std::make_unique<tav::BattleFieldView>();
    core.battle = std::make_unique<tav::HeadlessBattle>(*view, seed);
    // The reporter captures this rig, so the rig must stay at its address while the battle lives.
    core.battle->field().reporter = [this](const std::string& text, const std::string& message) {
        core.reports.push_back(text + "\n" + message);
    };
    view->setup(core.battle->field());
    ui.screen->add(view->layers.root);
    EXPECT_TRUE(view->isLoaded());
}

FieldViewRig::~FieldViewRig()
{
    // The rules' robos go before the view that shows them, the view before the engine.
    core.battle.reset();
    ui.screen->remove(view->layers.root);
    view.reset();
    tav::ArmatureSource::resetForTests();
}

void FieldViewRig::frame(uint32_t ms)
{
    // The rules move first, so sync shows this frame's state and the screen then plays the same
    // span of time.
    core.frame(ms);
    view->sync();
    ui.frameAfter(ms);
}

void FieldViewRig::run(uint32_t ms, uint32_t step)
{
    // Whole steps only, so the time run is rounded up: 100 ms in steps of 16 makes 7 frames, 112
    // ms. The step must be above zero or the loop does not end.
    for (uint32_t passed = 0; passed < ms; passed += step)
        frame(step);
}

tav::RoboView& FieldViewRig::viewOf(const tav::RoboSprite& robo)
{
    tav::RoboView* robot = view->viewOf(robo);
    EXPECT_NE(robot, nullptr);
    return *robot;
}

tav::SectionMarkers& FieldViewRig::markers(bool player, int32_t ix, int32_t iy)
{
    // Markers are looked up by the address of the battle's own cell, so a copy of the cell would
    // not do.
    return *view->markersOf(&core.cell(player, ix, iy));
}

} // namespace strelltest

// The battle field's real view over a battle of nine robos against nine from the sample game, held
// mid-battle: 18 animated placeholder armatures, 40 effects, 18 bars, 36 icon cyclers, 18 target
// curves and 20 damage pop-ups. On a recording GPU: the CPU time to build one frame's draw list
// (the view's follow-up, the engine's update and draw, the display list's render), with no
// rasteriser behind it; target at most 4 ms. On the offscreen GL context: the whole frame on this
// machine's GPU path. The rules stand still while it is measured, so only the view is timed.
#include "scenes/VolleyBattle.h"

#include "tav/battle/field/RoboSprite.h"
#include "tav/battle/field/SectionSprite.h"
#include "tav/battle/field/view/AbilityIconManager.h"
#include "tav/battle/field/view/BattleFieldView.h"
#include "tav/battle/field/view/RoboView.h"
#include "tav/battle/field/view/SectionMarkers.h"
#include "tav/common/ArmatureSource.h"
#include "tav/ports/DisplayListHook.h"
#include "tav/ports/SkeletonClockHook.h"

#include "platform/app/CanvasSize.h"
#include "platform/app/scripted/ScriptedAppRuntime.h"
#include "platform/app/sdl/SdlAppRuntime.h"
#include "platform/clock/manual/ManualClock.h"
#include "platform/displaylist/DisplayList.h"
#include "platform/gpu/recording/RecordingGpuContext.h"
#include "platform/skeleton/PlaceholderArmature.h"
#include "platform/skeleton/SkeletonFactory.h"
#include "platform/skeleton/WorldClock.h"
#include "zokr/Zo.h"
#include "zokr/ZoHooks.h"
#include "zokr/ZoLogger.h"
#include "zokr/ZoState.h"
#include "zokr/render/ZoCache.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int W = plat::CanvasSize::width;
constexpr int H = plat::CanvasSize::height;
constexpr uint32_t FRAME_MS = 16;
constexpr int EFFECTS = 40;
constexpr int POPUPS = 20;

// Every armature at once, as the battle screen's preload leaves them; one factory per file.
class Armatures : public tav::ArmatureSource {
public:
    void loadArmature(const std::string& path, Callback cb, std::optional<plat::BitmapFilter>) override
    {
        if (!cb)
            return;
        auto& factory = factories_[path];
        if (!factory) {
            plat::PlaceholderArmature::Spec spec;
            const bool robo = path.rfind("rsrc/robo/", 0) == 0;
            spec.width = robo ? 100 : 24;
            spec.height = robo ? 90 : 24;
            spec.color = robo ? 0xFF4080C0 : 0xFFFFFF00;
            spec.anchor = plat::PlaceholderArmature::Anchor::Feet;
            spec.bones = plat::PlaceholderArmature::roboBones();
            spec.labels = plat::PlaceholderArmature::dummyLabels();
            factory = std::make_shared<plat::SkeletonFactory>();
            factory->parse(plat::PlaceholderArmature::write(spec));
        }
        cb(factory);
    }

private:
    std::map<std::string, std::shared_ptr<plat::SkeletonFactory>> factories_;
};

void quiet()
{
    zokr::Zo::resetForTests();
    zokr::ZoCache::resetForTests();
    plat::DisplayList::resetForTests();
    plat::WorldClock::resetForTests();
    zokr::ZoLogger::setDebugLogSink([](const std::string&) { });
}

void finish(bool gl)
{
    if (gl)
        glFinish();
}

void runField(benchmark::State& state, plat::AppRuntime& runtime, plat::GpuContext& gpu, plat::ManualClock* clock,
              bool gl)
{
    quiet();
    tav::ArmatureSource::install(std::make_shared<Armatures>());
    strelltest::VolleyBattle::loadSampleSettings(STRELL_RSRC_DIR);
    zokr::ZoOptions options;
    options.width = W;
    options.height = H;
    auto screen = std::make_shared<zokr::ZoState>();
    options.initialState = [&] { return screen; };
    zokr::Zo::start(runtime, options);
    zokr::ZoHooks::displayList = std::make_shared<tav::DisplayListHook>();
    zokr::ZoHooks::skeletonClock = std::make_shared<tav::SkeletonClockHook>();
    tav::DisplayListHook::start(zokr::Zo::context() ? *zokr::Zo::context() : gpu, W, H, 1);
    {
        tav::BattleFieldView view;
        strelltest::VolleyBattle volley(view, 7, false);
        view.setup(volley.battle.field());
        screen->add(view.layers.root);
        auto engineFrame = [&] {
            if (clock)
                clock->advance(FRAME_MS);
            zokr::Zo::frame();
        };
        // The robos run in and start to fire.
        for (int i = 0; i < 4000 / int(FRAME_MS); ++i) {
            volley.frame(FRAME_MS);
            view.isLoaded();
            view.sync();
            engineFrame();
        }
        tav::SectionGroup& own = volley.battle.getSectionGroup(true);
        tav::SectionGroup& foe = volley.battle.getSectionGroup(false);
        std::vector<const tav::RoboSprite*> robos;
        for (tav::SectionGroup* grid : {&own, &foe})
            for (size_t i = 0; i < grid->getSize(); ++i)
                if (tav::RoboSprite* robo = grid->member(i).getRobo()) {
                    robos.push_back(robo);
                    tav::RoboView& looks = *view.viewOf(*robo);
                    looks.buffIconManager->addIcon(1);
                    looks.debuffIconManager->addIcon(2);
                }
        auto renew = [&](int frame) {
            // Curves, effects and pop-ups come back as fast as they end.
            if (frame % 30 == 0)
                for (size_t i = 0; i < own.getSize(); ++i) {
                    view.markersOf(&own.member(i))->showTargetMarker(&foe.member(i));
                    view.markersOf(&foe.member(i))->showTargetMarker(&own.member(i));
                }
            while (view.effectCount() < size_t(EFFECTS))
                view.effect("eff_heal", {double(100 + 20 * view.effectCount()), 300}, 1);
            if (frame % 15 == 0)
                for (int i = 0; i < POPUPS / 2; ++i)
                    view.cue(*robos[size_t(i) % robos.size()], tav::RoboCue::DamagePopup, 120);
        };
        int frame = 0;
        for (int i = 0; i < 60; ++i) {
            renew(frame++);
            view.sync();
            engineFrame();
            finish(gl);
        }
        uint64_t draws = 0;
        size_t frames = 0;
        for (auto _ : state) {
            renew(frame++);
            view.sync();
            engineFrame();
            finish(gl);
            if (plat::DisplayList* list = plat::DisplayList::current())
                draws += list->lastDrawCalls();
            ++frames;
        }
        state.counters["display_draws"] = double(draws) / double(std::max<size_t>(frames, 1));
        state.counters["effects"] = double(view.effectCount());
        screen->remove(view.layers.root);
    }
    tav::ArmatureSource::resetForTests();
    quiet();
}

void FieldViewDrawListRecording(benchmark::State& state)
{
    plat::ManualClock clock;
    plat::RecordingGpuContext gpu;
    plat::ScriptedAppRuntime runtime(clock, &gpu);
    runField(state, runtime, gpu, &clock, false);
}

void FieldViewFrameOffscreenGl(benchmark::State& state)
{
    plat::SdlAppRuntime::Options options;
    options.headless = true;
    options.width = W;
    options.height = H;
    plat::SdlAppRuntime runtime(options);
    plat::RecordingGpuContext unused;
    runField(state, runtime, unused, nullptr, true);
}

} // namespace

BENCHMARK(FieldViewDrawListRecording)->Unit(benchmark::kMillisecond);
BENCHMARK(FieldViewFrameOffscreenGl)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

// The battle field's real view over a battle of nine robos against nine from the sample game, held
// mid-battle: 18 animated placeholder armatures, 40 effects, 18 bars, 36 icon cyclers, 18 target
// curves and 20 damage pop-ups. On a recording GPU: the CPU time to build one frame's draw list
// (the view's follow-up, the engine's update and draw, the display list's render), with no
// rasteriser behind it; target at most 4 ms. On the offscreen GL context: the whole frame on this
// machine's GPU path. The rules stand still while it is measured, so only the view is timed. The
// recording run also counts the pixels the frame's draws cover: "overdraw" is those written on the
// back buffer over the canvas's pixels, "offscreen" those of filters' own targets over the same,
// and "targets" the changes of render target a frame takes. Each is run with the filtered
// subtrees' pictures in the frame's shared pair of targets (1 for the recording, 2 on the GPU)
// and with targets of their own, as before the pair.
#include "OverdrawMeter.h"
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
#include "platform/displaylist/DisplayRenderer.h"
#include "platform/displaylist/DisplayTexture.h"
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

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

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
              bool gl, const strellbench::OverdrawMeter* meter = nullptr)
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
        uint64_t draws = 0, glDraws = 0;
        size_t frames = 0;
        strellbench::OverdrawMeter::Tally covered;
        for (auto _ : state) {
            renew(frame++);
            view.sync();
            engineFrame();
            finish(gl);
            if (plat::DisplayList* list = plat::DisplayList::current())
                draws += list->lastDrawCalls();
            if (zokr::Zo::context())
                glDraws += zokr::Zo::context()->drawCallsThisFrame();
            if (meter)
                covered += meter->frame();
            ++frames;
        }
        const double perFrame = 1.0 / double(std::max<size_t>(frames, 1));
        state.counters["display_draws"] = double(draws) * perFrame;
        state.counters["gl_draws"] = double(glDraws) * perFrame;
        if (meter) {
            const double canvas = double(W) * H;
            state.counters["overdraw"] = covered.backBuffer * perFrame / canvas;
            state.counters["offscreen"] = covered.offscreen * perFrame / canvas;
            state.counters["additive"] = covered.additive * perFrame / canvas;
            state.counters["gpu_draws"] = double(covered.draws) * perFrame;
            state.counters["targets"] = double(covered.targets) * perFrame;
        }
        state.counters["effects"] = double(view.effectCount());
        state.counters["armatures"] = double(robos.size());
        screen->remove(view.layers.root);
    }
    tav::ArmatureSource::resetForTests();
    quiet();
}

void FieldViewDrawListRecording(benchmark::State& state)
{
    plat::DisplayRenderer::sharedTargets = state.range(0) != 0;
    plat::ManualClock clock;
    strellbench::OverdrawMeter gpu;
    plat::ScriptedAppRuntime runtime(clock, &gpu);
    runField(state, runtime, gpu, &clock, false, &gpu);
    plat::DisplayRenderer::sharedTargets = true;
}

// Argument 1: every filtered subtree in targets of its own, as before the shared pair; 0: also
// every picture in a texture of its own and every filter through an off-screen picture, as
// before the display list shared pages and drew colour matrices in place.
void FieldViewFrameOffscreenGl(benchmark::State& state)
{
    plat::DisplayTexture::shared = state.range(0) != 0;
    plat::DisplayRenderer::matrixInPlace = state.range(0) != 0;
    plat::DisplayRenderer::sharedTargets = state.range(0) == 2;
    plat::SdlAppRuntime::Options options;
    options.headless = true;
    options.width = W;
    options.height = H;
    plat::SdlAppRuntime runtime(options);
    plat::RecordingGpuContext unused;
    runField(state, runtime, unused, nullptr, true);
    plat::DisplayTexture::shared = true;
    plat::DisplayRenderer::matrixInPlace = true;
    plat::DisplayRenderer::sharedTargets = true;
}

// Keeps the median seconds per frame and the counters of every benchmark while the console shows
// them (with repetitions, of all of them).
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations <= 0 || run.run_type != Run::RT_Iteration)
                continue;
            const std::string args = run.run_name.args.empty() ? "" : "/" + run.run_name.args;
            Seen& seen = seen_[run.run_name.function_name + args];
            seen.seconds.push_back(run.real_accumulated_time / double(run.iterations));
            for (const auto& [name, counter] : run.counters)
                seen.counters[name] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // 0 when the run did not happen.
    double median(const std::string& name) const
    {
        const auto it = seen_.find(name);
        if (it == seen_.end() || it->second.seconds.empty())
            return 0;
        std::vector<double> values = it->second.seconds;
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    }
    double counter(const std::string& name, const std::string& counter) const
    {
        const auto it = seen_.find(name);
        if (it == seen_.end())
            return 0;
        const auto c = it->second.counters.find(counter);
        return c == it->second.counters.end() ? 0 : c->second;
    }

private:
    struct Seen {
        std::vector<double> seconds;
        std::map<std::string, double> counters;
    };
    std::map<std::string, Seen> seen_;
};

} // namespace

BENCHMARK(FieldViewDrawListRecording)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FieldViewFrameOffscreenGl)->Arg(2)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::string now = "FieldViewFrameOffscreenGl/2", own = "FieldViewFrameOffscreenGl/1",
                      before = "FieldViewFrameOffscreenGl/0";
    const std::string list = "FieldViewDrawListRecording/1", ownList = "FieldViewDrawListRecording/0";
    const double gl = reporter.median(now);
    const std::string run = gl > 0 ? now : list;
    // The machine is shared: a figure means little without the load it was taken under.
    char load[64] = "unknown";
    if (std::FILE* file = std::fopen("/proc/loadavg", "r")) {
        if (!std::fgets(load, sizeof load, file))
            std::snprintf(load, sizeof load, "unknown");
        std::fclose(file);
        load[std::strcspn(load, "\n")] = 0;
    }
    std::printf("\n%.0f armatures, %d effects kept running; load average %s\n", reporter.counter(run, "armatures"),
        EFFECTS, load);
    if (gl > 0)
        std::printf("frame on the offscreen GPU  %8.2f ms  (target at most 16.7 ms: %s), %.0f display-list draws, "
                    "%.0f draws in all\n",
            gl * 1e3, gl * 1e3 <= 16.7 ? "met" : "missed", reporter.counter(now, "display_draws"),
            reporter.counter(now, "gl_draws"));
    if (reporter.median(own) > 0)
        std::printf("  with filter targets of their own           %8.2f ms, %.0f display-list draws\n",
            reporter.median(own) * 1e3, reporter.counter(own, "display_draws"));
    if (reporter.median(before) > 0)
        std::printf("  also own textures and off-screen matrices  %8.2f ms, %.0f display-list draws\n",
            reporter.median(before) * 1e3, reporter.counter(before, "display_draws"));
    if (reporter.median(list) > 0)
        std::printf("draw list on the CPU        %8.2f ms  (target at most 4 ms: %s)\n",
            reporter.median(list) * 1e3, reporter.median(list) * 1e3 <= 4 ? "met" : "missed");
    for (const auto& [name, label] : {std::pair{list, "shared pair"}, std::pair{ownList, "own targets"}})
        if (reporter.median(name) > 0)
            std::printf("  %s: pixels written / canvas pixels: %.2f on the back buffer, %.2f off-screen, %.2f of "
                        "them added; %.0f target changes, %.0f draws\n",
                label, reporter.counter(name, "overdraw"), reporter.counter(name, "offscreen"),
                reporter.counter(name, "additive"), reporter.counter(name, "targets"),
                reporter.counter(name, "gpu_draws"));
    benchmark::Shutdown();
    return 0;
}

// The battle screen's whole frame mid-battle at 60 frames a second: a campaign battle of the sample
// game over the build's placeholder files, both sides immortal so that it runs on, the player's
// grid filled card by card and the enemy's waves in. One frame is the rules, the field's views, the
// HUD and the draw list built and drawn. On the recording GPU there is no rasteriser behind the
// draw list: that is the CPU part, target at most 4 ms. On the offscreen GL context the frame is
// drawn and finished on this machine's GPU path. Both report the main thread's CPU time per frame
// ("cpu_ms") apart from the frame's wall time.
#include "support/BattleScreenRig.h"

#include "tav/battle/BattleGameState.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/battle/field/view/BattleFieldView.h"

#include "zokr/Zo.h"
#include "zokr/ZoLogger.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <ctime>
#include <memory>

namespace {

using strelltest::BattleScreenRig;

// The frame times of 60 frames a second on a millisecond clock.
constexpr std::array<uint32_t, 3> FRAME_MS = {16, 17, 17};
constexpr int PLACE_EVERY = 30;
constexpr int FILL_FRAMES = 60 * 60;

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void BattleScreenFrame(benchmark::State& state)
{
    const bool gl = state.range(0) != 0;
    BattleScreenRig rig(gl ? BattleScreenRig::Gpu::Offscreen : BattleScreenRig::Gpu::Recording);
    // The rig's log would grow with every frame.
    zokr::ZoLogger::setDebugLogSink([](const std::string&) { });
    // Energy enough to put a card down every half second.
    BattleScreenRig::setUpgradeValue(1, 200);
    BattleScreenRig::setUpgradeValue(2, 20);
    strelltest::TimedBattleDemo::playMs = 100;
    auto screen = BattleScreenRig::make(
        BattleScreenRig::campaign(1, 0, BattleScreenRig::deck({10, 11, 20, 30, 40, 10, 11, 20, 30})));
    if (!rig.load(*screen)) {
        state.SkipWithError("the battle screen did not load");
        return;
    }
    rig.show(screen);
    rig.runFor(3000);
    screen->setRoboImmortal(true, true, false);
    screen->setRoboImmortal(false, true, false);
    size_t tick = 0;
    auto frame = [&] {
        rig.frame(FRAME_MS[tick++ % FRAME_MS.size()]);
        if (gl)
            glFinish();
    };
    for (int i = 0; i < FILL_FRAMES; ++i) {
        if (i % PLACE_EVERY == 0)
            BattleScreenRig::playCard(*screen);
        frame();
    }
    tav::SectionGroup& own = screen->getSectionGroup(true);
    tav::SectionGroup& foe = screen->getSectionGroup(false);
    if (own.getRoboNum() == 0 || foe.getRoboNum() == 0 || screen->isBattleFinished()) {
        state.SkipWithError("the battle is not under way");
        return;
    }
    double cpu = 0;
    size_t frames = 0;
    for (auto _ : state) {
        const double before = threadCpuMs();
        rig.frame(FRAME_MS[tick++ % FRAME_MS.size()]);
        cpu += threadCpuMs() - before;
        if (gl)
            glFinish();
        ++frames;
    }
    state.counters["cpu_ms"] = cpu / double(std::max<size_t>(frames, 1));
    state.counters["robos"] = double(own.getRoboNum() + foe.getRoboNum());
    state.counters["effects"] = double(screen->fieldView().effectCount());
    screen->dispose();
    screen.reset();
    rig.frame(16);
}

} // namespace

BENCHMARK(BattleScreenFrame)->ArgName("offscreen_gl")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

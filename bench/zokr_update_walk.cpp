// The engine's update walk over 3,000 entities in nested groups: time per frame and heap
// allocations per frame once the scene is warm (the target is none).
#include "zokr/Zo.h"
#include "zokr/ZoGroup.h"
#include "zokr/ZoState.h"

#include "platform/app/scripted/ScriptedAppRuntime.h"
#include "platform/clock/manual/ManualClock.h"
#include "platform/gpu/recording/RecordingGpuContext.h"

#include "AllocationCount.h"

#include <benchmark/benchmark.h>

namespace {

// 30 panels of 10 rows of 10 entities: 3,000 leaves under 330 groups, four levels deep.
std::shared_ptr<zokr::ZoState> makeScene()
{
    auto state = std::make_shared<zokr::ZoState>();
    int n = 0;
    for (int p = 0; p < 30; ++p) {
        auto panel = std::make_shared<zokr::ZoGroup>(p * 30.0, 10);
        state->add(panel);
        for (int r = 0; r < 10; ++r) {
            auto row = std::make_shared<zokr::ZoGroup>(0, r * 20.0);
            panel->add(row);
            for (int e = 0; e < 10; ++e, ++n) {
                auto entity = std::make_shared<zokr::ZoEntity>(e * 3.0, 0);
                entity->width = entity->height = 8;
                // n runs on across rows and panels, so every second leaf moves: 1,500 get
                // velocity, acceleration, drag and limits, the other 1,500 keep their defaults.
                if (n % 2 == 0) {
                    entity->velocity = zokr::ZoVector(20, -10, 5);
                    entity->acceleration.y = 30;
                    entity->drag.x = 4;
                    entity->maxVelocity = zokr::ZoVector(200, 200, 90);
                    entity->worldBounds = zokr::ZoRect(-1000, -1000, 3000, 3000);
                }
                row->add(entity);
            }
        }
    }
    return state;
}

// Runs the engine on the scene with a hand-driven clock and a recording GPU. The runtime is built
// from clock and gpu, so both must be declared before it; they then also outlive it.
struct Engine {
    plat::ManualClock clock;
    plat::RecordingGpuContext gpu;
    plat::ScriptedAppRuntime runtime{clock, &gpu};
    std::shared_ptr<zokr::ZoState> scene = makeScene();

    Engine()
    {
        zokr::Zo::resetForTests();
        zokr::ZoLogger::setDebugLogSink([](const std::string&) {});
        zokr::ZoOptions options;
        // The lambda holds this, so an Engine must stay where it was built. The member keeps the
        // same scene, which lets a benchmark update it directly.
        options.initialState = [this] { return scene; };
        zokr::Zo::start(runtime, options);
        // Allocations made in these first ten frames fall before a benchmark reads its starting
        // count.
        for (int i = 0; i < 10; ++i) {
            clock.advance(16);
            zokr::Zo::frame();
        }
    }
    // The body runs before the members are destroyed, so the engine is reset while its runtime,
    // GPU and clock still exist.
    ~Engine()
    {
        zokr::Zo::resetForTests();
        zokr::ZoLogger::setDebugLogSink(nullptr);
    }
};

void UpdateWalk3000(benchmark::State& state)
{
    Engine engine;
    // The loop calls the scene's update directly and bypasses Zo::frame(), so the time step is set
    // by hand.
    zokr::Zo::dt = 1.0 / 60;
    size_t frames = 0;
    const size_t before = strellbench::allocations.load();
    for (auto _ : state) {
        engine.scene->update();
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(strellbench::allocations.load() - before) / double(frames);
    state.counters["entities"] = 3000;
}
BENCHMARK(UpdateWalk3000)->Unit(benchmark::kMicrosecond);

void WholeFrame3000(benchmark::State& state)
{
    Engine engine;
    size_t frames = 0;
    const size_t before = strellbench::allocations.load();
    for (auto _ : state) {
        // The manual clock stands still unless advanced; each iteration gives the frame 16 ms to
        // account for.
        engine.clock.advance(16);
        zokr::Zo::frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(strellbench::allocations.load() - before) / double(frames);
}
BENCHMARK(WholeFrame3000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

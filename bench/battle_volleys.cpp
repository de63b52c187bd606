// A headless battle of nine volleying robos against nine from the sample game: null view, fixed
// 16 ms frames, 60 s of game time per iteration, a new seed each time; with immortal sides (all
// eighteen fire for the whole minute) and with mortal ones (robos die, one side is wiped out
// after about half a minute). Reports simulated frames per second and the ratio to real time, the
// p50 and p99 of one frame's time, and heap allocations per frame once every robo has entered.
// Targets: at least 20,000 frames a second on one core, and no allocation in a frame.
#include "scenes/VolleyBattle.h"

#include "tav/battle/field/NullFieldView.h"

#include "AllocationCount.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>

namespace {

constexpr uint32_t FRAME_MS = 16;
constexpr int FRAMES = 60000 / FRAME_MS;
// The first 4 s: the robos run in and take their first aim.
constexpr int ENTRANCE_FRAMES = 4000 / FRAME_MS;

// Frame times in steps of 0.1 µs up to 10 ms; a fixed table, so recording allocates nothing.
class FrameTimes {
public:
    void add(int64_t ns)
    {
        const size_t bucket = size_t(std::clamp<int64_t>(ns / 100, 0, int64_t(buckets_.size()) - 1));
        ++buckets_[bucket];
        ++count_;
        totalNs_ += double(ns);
    }
    double percentileUs(double p) const
    {
        const double wanted = p * double(count_);
        double seen = 0;
        for (size_t i = 0; i < buckets_.size(); ++i) {
            seen += double(buckets_[i]);
            if (seen >= wanted)
                return (double(i) + 0.5) / 10;
        }
        return double(buckets_.size()) / 10;
    }
    size_t count() const { return count_; }
    double totalSeconds() const { return totalNs_ / 1e9; }

private:
    std::array<uint32_t, 100000> buckets_{};
    size_t count_ = 0;
    double totalNs_ = 0;
};

void VolleyBattle9v9(benchmark::State& state)
{
    strelltest::VolleyBattle::loadSampleSettings(STRELL_RSRC_DIR);
    tav::NullFieldView view;
    auto times = std::make_unique<FrameTimes>();
    size_t steadyAllocations = 0;
    size_t steadyFrames = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        auto battle = std::make_unique<strelltest::VolleyBattle>(view, seed++, state.range(0) != 0);
        state.ResumeTiming();
        for (int i = 0; i < FRAMES; ++i) {
            const size_t allocationsBefore = strellbench::allocations.load(std::memory_order_relaxed);
            const auto start = std::chrono::steady_clock::now();
            battle->frame(FRAME_MS);
            const auto end = std::chrono::steady_clock::now();
            times->add(std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count());
            if (i >= ENTRANCE_FRAMES) {
                steadyAllocations += strellbench::allocations.load(std::memory_order_relaxed) - allocationsBefore;
                ++steadyFrames;
            }
        }
        benchmark::DoNotOptimize(battle->checksum());
        state.PauseTiming();
        battle.reset();
        state.ResumeTiming();
    }
    const double framesPerSecond = double(times->count()) / times->totalSeconds();
    state.counters["sim_frames_per_s"] = framesPerSecond;
    state.counters["x_real_time"] = framesPerSecond * FRAME_MS / 1000;
    state.counters["frame_p50_us"] = times->percentileUs(0.5);
    state.counters["frame_p99_us"] = times->percentileUs(0.99);
    state.counters["allocs_per_frame"] = double(steadyAllocations) / double(steadyFrames);
    tav::GameSetting::resetForTests();
    tav::UserDataWrapper::resetForTests();
}

} // namespace

BENCHMARK(VolleyBattle9v9)->ArgName("mortal")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

// A campaign battle of the sample game simulated headless with the null view: zone 1's first
// campaign in its own mode (waves, ticks, enemy skills), six of the starting deck's robos on the
// player's grid, both sides unable to fall (the tutorial's switch) so that the fight goes on for
// the whole three minutes of game time, in 16 ms frames. Reported as simulated frames per second
// and as the ratio of game time to real time (target: at least 1000 times real time).
#include "scenes/VolleyBattle.h"

#include "tav/battle/HeadlessBattle.h"
#include "tav/battle/SingleBattleArranger.h"
#include "tav/battle/field/NullFieldView.h"
#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/ZoneDef.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>

namespace {

constexpr uint32_t FRAME_MS = 16;
constexpr int FRAMES = 180000 / FRAME_MS;
constexpr std::array<int32_t, 6> PLAYER_ROBOS = {10, 11, 20, 30, 10, 20};

void CampaignBattleHeadless(benchmark::State& state)
{
    strelltest::VolleyBattle::loadSampleSettings(STRELL_RSRC_DIR);
    const auto* zone = tav::GameSetting::def->zoneTable.find(1);
    if (!zone || !*zone) {
        state.SkipWithError("the sample game has no zone 1");
        return;
    }
    tav::NullFieldView view;
    uint64_t seed = 1;
    double seconds = 0;
    size_t frames = 0;
    int32_t waves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto arranger = std::make_shared<tav::SingleBattleArranger>(*zone, 0, std::nullopt);
        auto battle = std::make_unique<tav::HeadlessBattle>(view, seed++, arranger);
        battle->immortal = {0, 0};
        arranger->battleReady();
        for (size_t i = 0; i < PLAYER_ROBOS.size(); ++i) {
            auto model = battle->makeModel();
            model->setup(PLAYER_ROBOS[i], int32_t(i % 3), -1, 0, -1, 10, 10, 0, 0, 0, 0, -1, 0, true);
            battle->getSectionGroup(true).enterRobo(model, int32_t(i / 3), int32_t(i % 3));
        }
        arranger->firstCardUsed();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < FRAMES; ++i)
            battle->frame(FRAME_MS);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        frames += FRAMES;
        benchmark::DoNotOptimize(battle->field().checksum());
        waves = battle->getArranger().getWave();
        state.PauseTiming();
        battle.reset();
        state.ResumeTiming();
    }
    const double framesPerSecond = double(frames) / seconds;
    state.counters["sim_frames_per_s"] = framesPerSecond;
    state.counters["x_real_time"] = framesPerSecond * FRAME_MS / 1000;
    state.counters["waves"] = waves;
    tav::GameSetting::resetForTests();
    tav::UserDataWrapper::resetForTests();
}

} // namespace

BENCHMARK(CampaignBattleHeadless)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

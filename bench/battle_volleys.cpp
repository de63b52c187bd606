// Headless battles with the null view in fixed 16 ms frames, a new seed each time, each
// reporting simulated frames per second and the ratio to real time, the p50 and p99 of one
// frame's time and heap allocations per frame once every robo has entered (the frames in which
// later robos enter, a campaign's waves, counted apart per robo entering); a table at the end
// sets every headless battle side by side against the targets: at least 1,000 times real time and
// no allocation in a frame.
// - Volleys only, nine robos of the sample game against nine, with immortal sides (all eighteen
//   fire for the whole minute) and mortal ones (one side is wiped out after about half a minute).
//   Target: at least 20,000 frames a second on one core.
// - Skill-heavy: every robo uses its skill (concentrate, damage-on-time bite, provoke in turn) as
//   soon as it is armed, gauges topped up every 2 s, on a campaign ground. Target: at least 5,000
//   frames a second, p99 frame at most 1 ms.
// - Modifier-heavy: the volley battle with 48 status modifiers on every robo (16 damage over time,
//   16 power and damage-taken, 16 attack speed), rule flag 4 off and on.
// - Campaign: zone 1's first campaign in its own mode (waves, ticks, enemy skills), six of the
//   starting deck's robos on the player's grid, both sides unable to fall (the tutorial's switch)
//   so that the fight goes on for the whole three minutes.
// Micro-benchmarks time a cell's skill target rate (target 100 ns), a robo's choice of its volley
// target (1 µs) and the best skill target over both grids (5 µs) on a full field.
#include "scenes/SkillBattle.h"
#include "scenes/VolleyBattle.h"

#include "tav/battle/HeadlessBattle.h"
#include "tav/battle/SingleBattleArranger.h"
#include "tav/battle/field/NullFieldView.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/battle/field/SectionSprite.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/ZoneDef.h"

#include "AllocationCount.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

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

// The null view, counting the skills that start and the abilities that land.
class CountingView : public tav::NullFieldView {
public:
    void cue(const tav::RoboSprite&, tav::RoboCue cue, double) override
    {
        if (cue == tav::RoboCue::SkillStartEffect)
            ++skills;
        else if (cue == tav::RoboCue::BuffIcon || cue == tav::RoboCue::DebuffIcon)
            ++abilities;
    }
    size_t skills = 0;
    size_t abilities = 0;
};

// Who stands on each cell, for a scene whose robos keep entering after its start (a campaign's
// waves).
using Occupants = std::array<const tav::RoboSprite*, 18>;
template <class Scene> Occupants occupantsOf(Scene& scene)
{
    if constexpr (requires { scene.occupants(); })
        return scene.occupants();
    else
        return {};
}

// The cells that a robo has newly taken.
size_t enteredBetween(const Occupants& before, const Occupants& after)
{
    size_t n = 0;
    for (size_t i = 0; i < after.size(); ++i)
        n += after[i] && after[i] != before[i] ? 1 : 0;
    return n;
}

// One battle scene per iteration, timed frame by frame. A frame in which robos enter (a wave of
// the campaign) makes their models and sprites: its allocations are counted apart, per entry.
template <class Scene, class Make>
void playScenes(benchmark::State& state, Make make, int frames = FRAMES)
{
    CountingView view;
    auto times = std::make_unique<FrameTimes>();
    size_t steadyAllocations = 0;
    size_t steadyFrames = 0;
    size_t entryAllocations = 0;
    size_t entries = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Scene> battle = make(view, seed++);
        state.ResumeTiming();
        for (int i = 0; i < frames; ++i) {
            const Occupants before = occupantsOf(*battle);
            const size_t allocationsBefore = strellbench::allocations.load(std::memory_order_relaxed);
            const auto start = std::chrono::steady_clock::now();
            battle->frame(FRAME_MS);
            const auto end = std::chrono::steady_clock::now();
            times->add(std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count());
            if (i < ENTRANCE_FRAMES)
                continue;
            const size_t made = strellbench::allocations.load(std::memory_order_relaxed) - allocationsBefore;
            if (const size_t entered = enteredBetween(before, occupantsOf(*battle)); entered > 0) {
                entryAllocations += made;
                entries += entered;
            } else {
                steadyAllocations += made;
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
    if (entries > 0)
        state.counters["allocs_per_entry"] = double(entryAllocations) / double(entries);
    const double simulatedSeconds = double(times->count()) * FRAME_MS / 1000;
    state.counters["skills_per_sim_s"] = double(view.skills) / simulatedSeconds;
    state.counters["abilities_per_sim_s"] = double(view.abilities) / simulatedSeconds;
}

void VolleyBattle9v9(benchmark::State& state)
{
    strelltest::VolleyBattle::loadSampleSettings(STRELL_RSRC_DIR);
    const bool mortal = state.range(0) != 0;
    playScenes<strelltest::VolleyBattle>(state, [mortal](tav::FieldView& view, uint64_t seed) {
        return std::make_unique<strelltest::VolleyBattle>(view, seed, mortal);
    });
    tav::GameSetting::resetForTests();
    tav::UserDataWrapper::resetForTests();
}

void SkillBattle9v9(benchmark::State& state)
{
    strelltest::VolleyBattle::loadSampleSettings(STRELL_RSRC_DIR);
    strelltest::SkillBattle::rotateSkills();
    playScenes<strelltest::SkillBattle>(state, [](tav::FieldView& view, uint64_t seed) {
        return std::make_unique<strelltest::SkillBattle>(view, seed, false, 2000);
    });
    tav::GameSetting::resetForTests();
    tav::UserDataWrapper::resetForTests();
}

void ModifierBattle9v9(benchmark::State& state)
{
    strelltest::VolleyBattle::loadSampleSettings(STRELL_RSRC_DIR);
    auto& flags = tav::GameSetting::def->rule->ruleFlags;
    if (!flags)
        flags.emplace();
    flags->resize(std::max<size_t>(flags->size(), tav::RuleDef::RULEFLAG_MODIFIER_AFFECT_POLES + 1), 0);
    (*flags)[tav::RuleDef::RULEFLAG_MODIFIER_AFFECT_POLES] = state.range(0) != 0 ? 1 : 0;
    const auto modifiers = strelltest::VolleyBattle::heavyModifiers();
    playScenes<strelltest::VolleyBattle>(state, [&modifiers](tav::FieldView& view, uint64_t seed) {
        auto battle = std::make_unique<strelltest::VolleyBattle>(view, seed, false);
        battle->burden(modifiers);
        return battle;
    });
    tav::GameSetting::resetForTests();
    tav::UserDataWrapper::resetForTests();
}

// Zone 1's first campaign with six robos of the starting deck on the player's grid.
struct CampaignScene {
    static constexpr std::array<int32_t, 6> PLAYER_ROBOS = {10, 11, 20, 30, 10, 20};

    CampaignScene(tav::FieldView& view, uint64_t seed, const std::shared_ptr<tav::ZoneDef>& zone)
        : arranger(std::make_shared<tav::SingleBattleArranger>(zone, 0, std::nullopt))
        , battle(std::make_unique<tav::HeadlessBattle>(view, seed, arranger))
    {
        battle->immortal = {0, 0};
        arranger->battleReady();
        for (size_t i = 0; i < PLAYER_ROBOS.size(); ++i) {
            auto model = battle->makeModel();
            model->setup(PLAYER_ROBOS[i], int32_t(i % 3), -1, 0, -1, 10, 10, 0, 0, 0, 0, -1, 0, true);
            battle->getSectionGroup(true).enterRobo(model, int32_t(i / 3), int32_t(i % 3));
        }
        arranger->firstCardUsed();
    }
    void frame(uint32_t ms) { battle->frame(ms); }
    uint64_t checksum() { return battle->field().checksum(); }
    Occupants occupants()
    {
        Occupants cells{};
        size_t n = 0;
        for (bool player : {true, false}) {
            tav::SectionGroup& grid = battle->getSectionGroup(player);
            for (size_t i = 0; i < grid.getSize() && n < cells.size(); ++i)
                cells[n++] = grid.member(i).getRobo();
        }
        return cells;
    }

    std::shared_ptr<tav::SingleBattleArranger> arranger;
    std::unique_ptr<tav::HeadlessBattle> battle;
};

void CampaignBattleHeadless(benchmark::State& state)
{
    strelltest::VolleyBattle::loadSampleSettings(STRELL_RSRC_DIR);
    const auto* zone = tav::GameSetting::def->zoneTable.find(1);
    if (!zone || !*zone) {
        state.SkipWithError("the sample game has no zone 1");
        return;
    }
    playScenes<CampaignScene>(
        state, [zone](tav::FieldView& view, uint64_t seed) { return std::make_unique<CampaignScene>(view, seed, *zone); },
        180000 / FRAME_MS);
    tav::GameSetting::resetForTests();
    tav::UserDataWrapper::resetForTests();
}

// A full field after the entrances, for the micro-benchmarks.
struct FullField {
    FullField()
    {
        strelltest::VolleyBattle::loadSampleSettings(STRELL_RSRC_DIR);
        strelltest::SkillBattle::rotateSkills();
        battle = std::make_unique<strelltest::VolleyBattle>(view, 3, false);
        for (int i = 0; i < ENTRANCE_FRAMES; ++i)
            battle->frame(FRAME_MS);
    }
    ~FullField()
    {
        battle.reset();
        tav::GameSetting::resetForTests();
        tav::UserDataWrapper::resetForTests();
    }
    tav::SectionSprite& cell(bool player, size_t i) { return battle->battle.getSectionGroup(player).member(i); }

    tav::NullFieldView view;
    std::unique_ptr<strelltest::VolleyBattle> battle;
};

void SkillTargetRate(benchmark::State& state)
{
    FullField field;
    size_t n = 0;
    for (auto _ : state) {
        tav::SectionSprite& attacker = field.cell(true, n % 9);
        tav::SectionSprite& target = field.cell((n / 9) % 2 == 0, (n / 18) % 9);
        benchmark::DoNotOptimize(target.getSkillTargetRate(attacker));
        ++n;
    }
}

void ChooseTarget(benchmark::State& state)
{
    FullField field;
    size_t n = 0;
    for (auto _ : state) {
        tav::RoboSprite* robo = field.cell(n % 2 == 0, (n / 2) % 9).getRobo();
        benchmark::DoNotOptimize(robo->chooseTarget());
        ++n;
    }
}

void BestSkillTarget(benchmark::State& state)
{
    FullField field;
    size_t n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(field.cell(n % 2 == 0, (n / 2) % 9).getBestSkillTarget());
        ++n;
    }
}

} // namespace

BENCHMARK(VolleyBattle9v9)->ArgName("mortal")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SkillBattle9v9)->Unit(benchmark::kMillisecond);
BENCHMARK(ModifierBattle9v9)->ArgName("poles")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(CampaignBattleHeadless)->Unit(benchmark::kMillisecond);
BENCHMARK(SkillTargetRate);
BENCHMARK(ChooseTarget);
BENCHMARK(BestSkillTarget);

namespace {

// The console's report, then every headless battle of the run in one table against its targets.
class BattleTable : public benchmark::ConsoleReporter {
public:
    static constexpr double TARGET_X_REAL_TIME = 1000;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        benchmark::ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto x = run.counters.find("x_real_time");
            const auto allocations = run.counters.find("allocs_per_frame");
            if (run.run_type != Run::RT_Iteration || x == run.counters.end() || allocations == run.counters.end())
                continue;
            const auto p99 = run.counters.find("frame_p99_us");
            const auto perEntry = run.counters.find("allocs_per_entry");
            rows_.push_back({run.benchmark_name(), x->second.value, allocations->second.value,
                             p99 == run.counters.end() ? 0 : p99->second.value,
                             perEntry == run.counters.end() ? -1 : perEntry->second.value});
        }
    }

    void Finalize() override
    {
        benchmark::ConsoleReporter::Finalize();
        if (rows_.empty())
            return;
        std::printf("\n%-34s %14s %14s %12s %16s  %s\n", "headless battle", "x real time", "allocs/frame", "p99 frame",
                    "allocs/entering", "targets (>= 1000x, 0 allocs)");
        for (const Row& row : rows_) {
            char entry[32] = "-";
            if (row.allocsPerEntry >= 0)
                std::snprintf(entry, sizeof entry, "%.1f", row.allocsPerEntry);
            std::printf("%-34s %13.0fx %14.3f %9.1f us %16s  %s\n", row.name.c_str(), row.xRealTime, row.allocations, row.p99Us,
                        entry, row.xRealTime >= TARGET_X_REAL_TIME && row.allocations == 0 ? "met" : "MISSED");
        }
        std::fflush(stdout);
    }

private:
    struct Row {
        std::string name;
        double xRealTime;
        double allocations;
        double p99Us;
        // Per robo entering after the start (a campaign's waves); -1 where none enters.
        double allocsPerEntry;
    };
    std::vector<Row> rows_;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    BattleTable table;
    benchmark::RunSpecifiedBenchmarks(&table);
    benchmark::Shutdown();
    return 0;
}

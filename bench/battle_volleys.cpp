// Headless battles of nine robos against nine from the sample game: null view, fixed 16 ms frames,
// 60 s of game time per iteration, a new seed each time.
// - Volleys only, with immortal sides (all eighteen fire for the whole minute) and mortal ones
//   (one side is wiped out after about half a minute). Targets: at least 20,000 frames a second on
//   one core, and no allocation in a frame.
// - Skill-heavy: every robo uses its skill (concentrate, damage-on-time bite, provoke in turn) as
//   soon as it is armed, gauges topped up every 2 s, on a campaign ground. Target: at least 5,000
//   frames a second, p99 frame at most 1 ms.
// - Modifier-heavy: the volley battle with 48 status modifiers on every robo (16 damage over time,
//   16 power and damage-taken, 16 attack speed), rule flag 4 off and on. Target: at least 3,000
//   frames a second.
// Each reports simulated frames per second and the ratio to real time, the p50 and p99 of one
// frame's time and heap allocations per frame once every robo has entered. Micro-benchmarks time
// a cell's skill target rate (target 100 ns), a robo's choice of its volley target (1 µs) and the
// best skill target over both grids (5 µs) on a full field.
#include "scenes/SkillBattle.h"
#include "scenes/VolleyBattle.h"

#include "tav/battle/field/NullFieldView.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/data/compati/RuleDef.h"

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

// One battle scene per iteration, timed frame by frame.
template <class Scene, class Make>
void playScenes(benchmark::State& state, Make make)
{
    CountingView view;
    auto times = std::make_unique<FrameTimes>();
    size_t steadyAllocations = 0;
    size_t steadyFrames = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Scene> battle = make(view, seed++);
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

// Status modifiers that outlast the minute, 16 of each group, with values that keep an immortal
// battle going.
std::vector<std::shared_ptr<tav::AbilityDef>> heavyModifiers()
{
    std::vector<std::shared_ptr<tav::AbilityDef>> list;
    auto make = [&](int32_t id, int32_t val, int32_t flag, int32_t interval) {
        auto a = std::make_shared<tav::AbilityDef>();
        a->id = id;
        a->val = val;
        a->flag = flag;
        a->interval = interval;
        a->time = 1 << 30;
        a->efxId = -1;
        list.push_back(a);
    };
    for (int i = 0; i < 16; ++i) {
        make(tav::SkillDef::ABILITY_DAMAGE_ON_TIME, i % 2 ? 2 : -1, 0, 500 + 100 * i);
        make(i % 2 ? tav::SkillDef::ABILITY_POWERUP : tav::SkillDef::ABILITY_DAMAGEUP, i - 8, i % 3, 0);
        make(tav::SkillDef::ABILITY_ATTACK_SPEED, 2 * i - 16, 0, 0);
    }
    return list;
}

void ModifierBattle9v9(benchmark::State& state)
{
    strelltest::VolleyBattle::loadSampleSettings(STRELL_RSRC_DIR);
    auto& flags = tav::GameSetting::def->rule->ruleFlags;
    if (!flags)
        flags.emplace();
    flags->resize(std::max<size_t>(flags->size(), tav::RuleDef::RULEFLAG_MODIFIER_AFFECT_POLES + 1), 0);
    (*flags)[tav::RuleDef::RULEFLAG_MODIFIER_AFFECT_POLES] = state.range(0) != 0 ? 1 : 0;
    const auto modifiers = heavyModifiers();
    playScenes<strelltest::VolleyBattle>(state, [&modifiers](tav::FieldView& view, uint64_t seed) {
        auto battle = std::make_unique<strelltest::VolleyBattle>(view, seed, false);
        for (bool player : {true, false}) {
            tav::SectionGroup& grid = battle->battle.getSectionGroup(player);
            for (size_t i = 0; i < grid.getSize(); ++i)
                if (tav::RoboSprite* robo = grid.member(i).getRobo())
                    for (const auto& m : modifiers)
                        robo->model->addStatusModifier(m);
        }
        return battle;
    });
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
BENCHMARK(SkillTargetRate);
BENCHMARK(ChooseTarget);
BENCHMARK(BestSkillTarget);

BENCHMARK_MAIN();

// The player model's per-frame count-downs as the panels poll them: stamina, two boosts, the raid
// rests (own boss and 20 rescue requests), 12 gacha panels and 8 raid-group rows, all advanced by
// one 16 ms frame. Time per frame and heap allocations per frame (the target is none, and under
// 5 microseconds a frame in all).
#include "tav/data/GachaDataWrapper.h"
#include "tav/data/GameSetting.h"
#include "tav/data/RaidGroupDefWrapper.h"
#include "tav/data/UserDataWrapper.h"

#include "zokr/Zo.h"

#include "AllocationCount.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int32_t LONG_REST = 2000000000;

struct Model {
    std::vector<tav::GachaDataWrapper> gachas;
    std::vector<tav::RaidGroupDefWrapper> groups;

    Model()
    {
        zokr::Zo::resetForTests();
        zokr::ZoLogger::setDebugLogSink([](const std::string&) {});
        tav::GameSetting::resetForTests();
        tav::UserDataWrapper::resetForTests();
        auto settings = std::make_shared<tav::GameDef>();
        settings->rule = std::make_shared<tav::RuleDef>();
        settings->rule->staminaChargeTime = 180000;
        tav::GameSetting::def = settings;

        auto player = std::make_shared<tav::UserData>();
        player->stamina = std::make_shared<tav::StaminaData>();
        player->stamina->currentValue = 10;
        player->stamina->maxChargeableValue = 9000;
        player->stamina->nextChargeTimeRest = 180000;
        player->boostRestTimes = std::vector<int32_t>{LONG_REST, LONG_REST};
        tav::UserDataWrapper::init(player);

        std::string raids = "21," + std::to_string(LONG_REST) + ",5000,1";
        for (int i = 0; i < 20; ++i)
            raids += "," + std::to_string(LONG_REST - i);
        tav::UserDataWrapper::wrapper.setRaidBattleInfoByString(raids);

        tav::ShopGachaData gacha;
        gacha.def = std::make_shared<tav::ShopGachaDef>();
        gacha.restTimeFromFirstLogin = LONG_REST;
        gacha.restStartTime = 1000000;
        gacha.restEndTime = 1000000;
        gacha.restRedrawGachaTime = LONG_REST;
        gacha.restTime = LONG_REST;
        for (int i = 0; i < 12; ++i)
            gachas.emplace_back(gacha);
        for (int i = 0; i < 8; ++i)
            groups.emplace_back(std::make_shared<tav::RaidGroupDef>(), double(LONG_REST));
    }

    ~Model()
    {
        tav::UserDataWrapper::resetForTests();
        tav::GameSetting::resetForTests();
        zokr::Zo::resetForTests();
        zokr::ZoLogger::setDebugLogSink(nullptr);
    }
};

void PlayerCountdownsPerFrame(benchmark::State& state)
{
    Model model;
    auto& user = tav::UserDataWrapper::wrapper;
    size_t frames = 0;
    const size_t before = strellbench::allocations.load();
    for (auto _ : state) {
        // Without a running engine the platform timer is the engine's real-time field.
        zokr::Zo::realTime += 16;
        benchmark::DoNotOptimize(user.updateStamina());
        user.updateBoostTimes();
        user.updateRaidBattleInfo();
        for (auto& gacha : model.gachas)
            gacha.updateTime();
        for (auto& group : model.groups)
            benchmark::DoNotOptimize(group.getRestTime());
        ++frames;
    }
    const size_t allocations = strellbench::allocations.load() - before;
    state.counters["allocs_per_frame"] = double(allocations) / double(frames);
    if (allocations != 0)
        state.SkipWithError("the count-downs allocated");
}

} // namespace

BENCHMARK(PlayerCountdownsPerFrame);

BENCHMARK_MAIN();

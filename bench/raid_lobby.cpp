// The raid lobby's frame on the CPU over the sample game, with 30 raids listed (the own raid and
// 29 rescue requests on ten pages) counting down: one frame of the whole lobby, its list's
// count-downs, the start button's face and the expiry test (target 1 ms), and the heap
// allocations a frame makes once its texts have been drawn for the second (target none).
#include "AllocationCount.h"
#include "ScreenScene.h"

#include "tav/common/TimeZoneUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/arguments/RaidBattleArguments.h"
#include "tav/data/compati/RaidBattleInfo.h"
#include "tav/data/compati/RaidGroupDef.h"
#include "tav/data/compati/StaminaData.h"
#include "tav/data/compati/UserData.h"
#include "tav/data/compati/Value.h"
#include "tav/lobby/RaidBattleState.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int RAIDS = 30;

struct SizedPictures : tav::PackagedUiAssets {
    void loadUI(const std::string&, PictureCallback cb) override { cb(std::make_shared<plat::Bitmap>(60, 28, 0xFF507090)); }
    void loadLocaleUI(const std::string&, PictureCallback cb) override
    {
        cb(std::make_shared<plat::Bitmap>(90, 30, 0xFF905070));
    }
    std::optional<plat::Bitmap> readBuiltIn(const std::string&) override { return plat::Bitmap(48, 48, 0xFF808080); }
};

tav::Value raids()
{
    auto group = std::make_shared<tav::RaidGroupDef>();
    group->id = 1;
    group->staminaConsumption = 10;
    group->boss = std::make_shared<tav::CampaignEnemyParam>();
    group->boss->roboId = 220;
    tav::Value::List list;
    for (int i = 0; i < RAIDS; ++i) {
        auto raid = std::make_shared<tav::RaidBattleInfo>();
        raid->uniqueKey = i + 1;
        raid->isMaster = i == 0;
        raid->isCountTime = true;
        raid->masterName = "Player " + std::to_string(i);
        raid->raidGroup = group;
        raid->level = 1 + i;
        raid->hp = raid->maxHp = 3000;
        raid->staminaConsumption = 10;
        raid->restTime = 7200 * 1000;
        raid->rescueRestTime = 3600 * 1000 + i * 1000;
        list.push_back(tav::Value::record(raid));
    }
    return tav::Value::list(std::move(list));
}

struct Scene {
    strellbench::ScreenScene scene{16};

    Scene()
    {
        tav::UiPorts::assets = std::make_shared<SizedPictures>();
        auto player = std::make_shared<tav::UserData>();
        player->uid = 1;
        player->stamina = std::make_shared<tav::StaminaData>();
        player->stamina->currentValue = 30;
        player->stamina->maxChargeableValue = 30;
        tav::DataStorage::makeLocalData();
        // The raids count down on the player's time: the scene's clock, as the frames are, so that
        // their seconds turn where the measured loop expects them.
        tav::TimeZoneUtil::setClock(std::shared_ptr<const plat::Clock>(std::shared_ptr<void>(), &scene.clock()));
        scene.start(player);
    }
    void frame() { scene.frame(); }
    double wallMillis() const { return scene.clock().wallMillis(); }
};

void BM_RaidLobbyFrameWith30Raids(benchmark::State& state)
{
    Scene scene;
    tav::RaidBattleArguments arguments{raids(), tav::Value(), tav::Value(), tav::Value(), false};
    const double made = scene.wallMillis();
    auto lobby = std::make_shared<tav::RaidBattleState>(arguments);
    for (int i = 0; i < 600 && !lobby->isLoaded(); ++i)
        scene.frame();
    if (!lobby->isLoaded()) {
        state.SkipWithError("the lobby did not load");
        return;
    }
    zokr::Zo::switchState(lobby, true);
    for (int i = 0; i < 10; ++i)
        scene.frame();
    if (zokr::Zo::state() != lobby) {
        state.SkipWithError("the lobby is not shown");
        return;
    }
    size_t allocating = 0;
    size_t frames = 0;
    for (auto _ : state) {
        const size_t before = strellbench::allocations.load();
        const auto second = int64_t((scene.wallMillis() - made) / 1000);
        scene.frame();
        // A frame in which the count-downs turned a second redraws their texts; no other allocates.
        const bool turned = int64_t((scene.wallMillis() - made) / 1000) != second;
        if (strellbench::allocations.load() != before && !turned)
            ++allocating;
        ++frames;
    }
    state.counters["raids"] = double(lobby->raids()->size());
    state.counters["allocating_frames_between_seconds"] = double(allocating);
    state.counters["frames"] = double(frames);
}
BENCHMARK(BM_RaidLobbyFrameWith30Raids)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

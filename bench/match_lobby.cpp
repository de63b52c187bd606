// The match lobby on the CPU over the sample game: the ranking list refilled with 100 rows whose
// icons are cached, each row reloaded and drawn into its texture (target 50 ms, on a refill, not
// per frame), and one frame of the lobby with its top list, panels and buttons (the frame budget).
#include "ScreenScene.h"

#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LocalData.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/arguments/MatchBattleArguments.h"
#include "tav/data/compati/GhostBattleInfo.h"
#include "tav/data/compati/RankingRecord.h"
#include "tav/data/compati/StaminaData.h"
#include "tav/data/compati/UserData.h"
#include "tav/lobby/MatchBattleState.h"
#include "tav/lobby/RankingListGroup.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int ROWS = 100;

// Every picture answers at once, as a cached one does.
struct CachedPictures : tav::PackagedUiAssets {
    void loadUI(const std::string&, PictureCallback cb) override { cb(std::make_shared<plat::Bitmap>(600, 2, 0xFF507090)); }
    void loadLocaleUI(const std::string&, PictureCallback cb) override
    {
        cb(std::make_shared<plat::Bitmap>(160, 40, 0xFF905070));
    }
    void loadRoboIcon(int32_t, PictureCallback cb) override { cb(icon); }
    std::optional<plat::Bitmap> readBuiltIn(const std::string&) override { return plat::Bitmap(48, 48, 0xFF808080); }
    std::shared_ptr<plat::Bitmap> icon = std::make_shared<plat::Bitmap>(80, 56, 0xFF60A0C0);
};

std::vector<std::shared_ptr<tav::RankingRecord>> records(int n, int32_t seed)
{
    std::vector<std::shared_ptr<tav::RankingRecord>> list;
    for (int i = 0; i < n; ++i) {
        auto row = std::make_shared<tav::RankingRecord>();
        row->uid = 5000 + i;
        row->point = 100000 - (i / 3) * 37 - seed;
        row->playerName = "Player " + std::to_string(i);
        row->param = tav::RankingRecord::packParam(1 + i % 60, 10 * (1 + i % 8));
        list.push_back(row);
    }
    return list;
}

struct Scene {
    strellbench::ScreenScene scene{16};
    const std::shared_ptr<zokr::ZoState>& screen = scene.blank();

    Scene()
    {
        tav::UiPorts::assets = std::make_shared<CachedPictures>();
        auto player = std::make_shared<tav::UserData>();
        player->uid = 1;
        player->playerName = "Pilot";
        player->leagueId = 1;
        player->stamina = std::make_shared<tav::StaminaData>();
        tav::DataStorage::makeLocalData();
        scene.start(player);
    }
};

void BM_RankingListFill100(benchmark::State& state)
{
    Scene scene;
    auto list = std::make_shared<tav::RankingListGroup>(614, 326, records(ROWS, 0));
    scene.screen->add(list);
    list->setup();
    int32_t seed = 0;
    for (auto _ : state) {
        list->init(records(ROWS, ++seed));
        if (!list->isLoaded()) {
            state.SkipWithError("a cached icon did not answer at once");
            return;
        }
        list->setup();
    }
    state.counters["rows"] = double(list->shownCount());
}
BENCHMARK(BM_RankingListFill100)->Unit(benchmark::kMillisecond);

void BM_MatchLobbyFrame(benchmark::State& state)
{
    Scene scene;
    auto info = std::make_shared<tav::GhostBattleInfo>();
    info->myLeagueId = 1;
    info->myPoint = 99000;
    info->myRoughPlace = 30;
    info->seriesVictories = 2;
    info->topRecords = records(21, 0);
    info->rivalRecord = records(1, 5)[0];
    // Back from a match: the sample game's reinforced robos were announced on the first visit,
    // so that the frame is the lobby's own and no notice lies over it.
    tav::DataStorage::getLocalData()->seenMatchReinforceInfo = true;
    auto lobby = std::make_shared<tav::MatchBattleState>(tav::MatchBattleArguments{tav::GameSetting::def->ghostZone, info});
    if (!scene.scene.show(lobby, 600, 60)) {
        state.SkipWithError("the lobby did not open");
        return;
    }
    for (auto _ : state)
        scene.scene.frame();
}
BENCHMARK(BM_MatchLobbyFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

// The world map's frame on the CPU with every widget shown: the stage with all ten zones of the
// first planet (cleared, open and locked, with labels and stars), every feature button with its
// badge and mark, the tutorial balloon, the resource row, the boost timers and the rank panel. The
// screen runs at 45 frames per second, so a frame has 22 ms; the target for its update and draw
// walk is well under 2 ms.
#include "ScreenScene.h"

#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/NoticeFlagData.h"
#include "tav/data/compati/StaminaData.h"
#include "tav/data/compati/UserData.h"
#include "tav/ui/UiPorts.h"
#include "tav/world/WorldGameState.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Pictures of the sizes the world map's art has, so that the benchmark needs no packaged UI art.
struct SizedPictures : tav::PackagedUiAssets {
    static Picture of(int w, int h) { return std::make_shared<plat::Bitmap>(w, h, 0xFF507090); }
    void loadUI(const std::string& name, PictureCallback cb) override
    {
        if (name == "stagesymbol_battle")
            cb(of(780, 124));
        else if (name == "stageclear_star1")
            cb(of(210, 33));
        else if (name == "planetback")
            cb(of(1200, 1200));
        else
            cb(of(130, 124));
    }
    void loadLocaleUI(const std::string&, PictureCallback cb) override { cb(of(112, 116)); }
    std::optional<plat::Bitmap> readBuiltIn(const std::string&) override { return plat::Bitmap(40, 36, 0xFF808080); }
};

std::shared_ptr<tav::UserData> player()
{
    auto data = std::make_shared<tav::UserData>();
    data->uid = 1;
    data->playerRank = 5;
    data->rankPoint = 5000;
    data->money = 12345;
    data->maxRobos = 100;
    data->stamina = std::make_shared<tav::StaminaData>();
    data->stamina->currentValue = 20;
    data->stamina->maxChargeableValue = 30;
    data->noticeFlagData = std::make_shared<tav::NoticeFlagData>();
    data->noticeFlagData->noticeFlags = std::vector<uint8_t>(tav::NoticeFlagData::NOTICEFLAGS_LENGTH, 0);
    // Zone 1 cleared only in its second campaign, so that the first balloon still shows, zones 2 to
    // 8 cleared, 9 open and 10 locked.
    data->mainZoneClearFlags = std::vector<uint8_t>{2, 1, 1, 1, 1, 1, 1, 1, 0, 0};
    return data;
}

void BM_WorldMapFrame(benchmark::State& state)
{
    // The world map runs at 45 frames per second.
    strellbench::ScreenScene scene(22);
    tav::UiPorts::assets = std::make_shared<SizedPictures>();
    scene.start(player());
    tav::UserDataWrapper::wrapper.setNumPresents(3);
    tav::UserDataWrapper::wrapper.setNumMails(2);
    tav::UserDataWrapper::wrapper.setNumClearMission(4);
    tav::UserDataWrapper::wrapper.setNewMission(true);
    auto world = std::make_shared<tav::WorldGameState>();
    if (!scene.show(world, 600, 30)) {
        state.SkipWithError("the world map did not come on screen");
        return;
    }
    state.counters["uploads_per_frame"] = scene.runFrames(state);
    state.counters["zones"] = double(world->zones().size());
    state.counters["buttons"] = double(world->featureButtons().size());
}
BENCHMARK(BM_WorldMapFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

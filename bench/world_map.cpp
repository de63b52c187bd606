// The world map's frame on the CPU with every widget shown: the stage with all ten zones of the
// first planet (cleared, open and locked, with labels and stars), every feature button with its
// badge and mark, the tutorial balloon, the resource row, the boost timers and the rank panel. The
// screen runs at 45 frames per second, so a frame has 22 ms; the target for its update and draw
// walk is well under 2 ms.
#include "tav/common/RsrcManager.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ByteBuffer.h"
#include "tav/data/compati/CompatibleDataIO.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/NoticeFlagData.h"
#include "tav/data/compati/UserData.h"
#include "tav/ports/CommonUICardArt.h"
#include "tav/ports/GameRsrcData.h"
#include "tav/ports/MessageDialogRsrcShell.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/UiPorts.h"
#include "tav/world/WorldGameState.h"

#include "zokr/Zo.h"
#include "zokr/ZoLogger.h"
#include "zokr/render/ZoCache.h"

#include "platform/app/CanvasSize.h"
#include "platform/app/scripted/ScriptedAppRuntime.h"
#include "platform/clock/manual/ManualClock.h"
#include "platform/gpu/recording/RecordingGpuContext.h"
#include "platform/store/FileBytes.h"
#include "platform/store/PackagedFiles.h"

#include "support/ProcessScope.h"

#include <benchmark/benchmark.h>

#include <filesystem>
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

struct Scene {
    plat::ManualClock clock;
    plat::RecordingGpuContext gpu;
    plat::ScriptedAppRuntime runtime{clock, &gpu};
    std::shared_ptr<zokr::ZoState> blank = std::make_shared<zokr::ZoState>();
    std::shared_ptr<tav::WorldGameState> world;

    Scene()
    {
        zokr::Zo::resetForTests();
        zokr::ZoCache::resetForTests();
        zokr::ZoLogger::setDebugLogSink([](const std::string&) {});
        plat::PackagedFiles::setRootForTests(std::filesystem::path(STRELL_RSRC_DIR).parent_path());
        tav::RsrcManager::install({std::make_shared<tav::GameRsrcData>(), std::make_shared<tav::MessageDialogRsrcShell>(),
                                   std::make_shared<tav::CommonUICardArt>()});
        tav::UiPorts::assets = std::make_shared<SizedPictures>();
        tav::ByteBuffer buffer(plat::FileBytes::read(std::filesystem::path(STRELL_RSRC_DIR) / "setting" / "0.dat"));
        tav::GameSetting::def = tav::CompatibleDataIO::read(buffer).recordAs<tav::GameDef>();
        tav::UserDataWrapper::init(player());
        tav::UserDataWrapper::wrapper.setNumPresents(3);
        tav::UserDataWrapper::wrapper.setNumMails(2);
        tav::UserDataWrapper::wrapper.setNumClearMission(4);
        tav::UserDataWrapper::wrapper.setNewMission(true);
        zokr::ZoOptions options;
        options.width = plat::CanvasSize::width;
        options.height = plat::CanvasSize::height;
        options.initialState = [this] { return blank; };
        zokr::Zo::start(runtime, options);
        tav::CommonUIDesc::init();
        world = std::make_shared<tav::WorldGameState>();
        for (int i = 0; i < 600 && !world->isLoaded(); ++i)
            frame();
        zokr::Zo::switchState(world);
        for (int i = 0; i < 30; ++i)
            frame();
    }
    ~Scene()
    {
        world.reset();
        blank.reset();
        // Every process-wide service back as a fresh process has it, as after a test.
        strelltest::ProcessScope::resetAll();
    }
    void frame()
    {
        clock.advance(22);
        zokr::Zo::frame();
    }
};

void BM_WorldMapFrame(benchmark::State& state)
{
    Scene scene;
    if (zokr::Zo::state() != scene.world) {
        state.SkipWithError("the world map did not come on screen");
        return;
    }
    size_t frames = 0;
    uint32_t uploads = 0;
    for (auto _ : state) {
        const uint32_t before = scene.gpu.uploads();
        scene.frame();
        uploads += scene.gpu.uploads() - before;
        ++frames;
    }
    state.counters["zones"] = double(scene.world->zones().size());
    state.counters["buttons"] = double(scene.world->featureButtons().size());
    state.counters["uploads_per_frame"] = double(uploads) / double(frames);
}
BENCHMARK(BM_WorldMapFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

// The gacha screen's frame on the CPU with ten machine panels, each counting its rests down, its
// slideshow and count-down running and the header shown, against a target of 1 ms; and decoding a
// gacha-list reply of fifty machines with each wrapped as the screen wraps it, against 2 ms.
#include "tav/common/ArmatureSource.h"
#include "tav/common/RsrcManager.h"
#include "tav/common/RoboArtSource.h"
#include "tav/data/GachaDataWrapper.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ByteBuffer.h"
#include "tav/data/compati/CompatibleDataIO.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/NoticeFlagData.h"
#include "tav/data/compati/ShopGachaData.h"
#include "tav/data/compati/ShopGachaDef.h"
#include "tav/data/compati/StaminaData.h"
#include "tav/data/compati/UserData.h"
#include "tav/data/compati/Value.h"
#include "tav/gacha/GachaState.h"
#include "tav/ports/CommonUICardArt.h"
#include "tav/ports/GameRsrcData.h"
#include "tav/ports/GameSettingUiTexts.h"
#include "tav/ports/MessageDialogRsrcShell.h"
#include "tav/ports/RsrcArmatureSource.h"
#include "tav/ports/RsrcUiAssets.h"
#include "tav/ports/SettingsRoboArt.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/UiPorts.h"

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

std::shared_ptr<tav::GameDef> sampleGame()
{
    tav::ByteBuffer buffer(plat::FileBytes::read(std::filesystem::path(STRELL_RSRC_DIR) / "setting" / "0.dat"));
    return tav::CompatibleDataIO::read(buffer).recordAs<tav::GameDef>();
}

// `count` machines made from the sample game's gachas, each with an id of its own and a rest to
// count down, so that every panel's count-down runs.
tav::Value gachaList(const tav::GameDef& game, int count)
{
    std::vector<std::shared_ptr<tav::ShopGachaDef>> defs;
    for (const auto& [id, def] : game.gachaTable)
        if (def)
            defs.push_back(def);
    tav::Value::List list;
    for (int i = 0; i < count && !defs.empty(); ++i) {
        auto record = std::make_shared<tav::ShopGachaData>();
        record->def = std::make_shared<tav::ShopGachaDef>(*defs[size_t(i) % defs.size()]);
        record->def->id = 100 + i;
        record->def->sortIndex = i;
        record->def->playLimit = 0;
        // Every limit the machine has still running, so that it stays on the screen.
        record->def->timeLimit = 86400000;
        record->restTime = 86400000 - i * 1000;
        if (record->def->timeLimitFromFirstLogin > 0)
            record->restTimeFromFirstLogin = record->def->timeLimitFromFirstLogin;
        if (record->def->redrawGachaTimeLimit > 0)
            record->restRedrawGachaTime = record->def->redrawGachaTimeLimit;
        if (!record->def->endTime.empty())
            record->restEndTime = 86400;
        list.push_back(tav::Value::record(record));
    }
    return tav::Value::list(std::move(list));
}

std::shared_ptr<tav::UserData> player()
{
    auto data = std::make_shared<tav::UserData>();
    data->uid = 1;
    data->playerRank = 5;
    data->money = 12345;
    data->freeMetal = 3000;
    data->maxRobos = 100;
    data->gachaTicket = std::vector<int32_t>{2, 5, 1};
    data->stamina = std::make_shared<tav::StaminaData>();
    data->stamina->currentValue = 20;
    data->stamina->maxChargeableValue = 30;
    data->noticeFlagData = std::make_shared<tav::NoticeFlagData>();
    data->noticeFlagData->noticeFlags = std::vector<uint8_t>(tav::NoticeFlagData::NOTICEFLAGS_LENGTH, 0);
    return data;
}

struct Scene {
    plat::ManualClock clock;
    plat::RecordingGpuContext gpu;
    plat::ScriptedAppRuntime runtime{clock, &gpu};
    std::shared_ptr<zokr::ZoState> blank = std::make_shared<zokr::ZoState>();
    std::shared_ptr<tav::GachaState> screen;

    Scene()
    {
        zokr::Zo::resetForTests();
        zokr::ZoCache::resetForTests();
        zokr::ZoLogger::setDebugLogSink([](const std::string&) {});
        plat::PackagedFiles::setRootForTests(std::filesystem::path(STRELL_RSRC_DIR).parent_path());
        tav::RsrcManager::install({std::make_shared<tav::GameRsrcData>(), std::make_shared<tav::MessageDialogRsrcShell>(),
                                   std::make_shared<tav::CommonUICardArt>()});
        tav::ArmatureSource::install(std::make_shared<tav::RsrcArmatureSource>());
        tav::RoboArtSource::install(std::make_shared<tav::SettingsRoboArt>());
        tav::UiPorts::texts = std::make_shared<tav::GameSettingUiTexts>();
        tav::UiPorts::assets = std::make_shared<tav::RsrcUiAssets>();
        tav::GameSetting::def = sampleGame();
        tav::UserDataWrapper::init(player());
        zokr::ZoOptions options;
        options.width = plat::CanvasSize::width;
        options.height = plat::CanvasSize::height;
        options.initialState = [this] { return blank; };
        zokr::Zo::start(runtime, options);
        tav::CommonUIDesc::init();
        screen = std::make_shared<tav::GachaState>(gachaList(*tav::GameSetting::def, 10));
        for (int i = 0; i < 1200 && !screen->isLoaded(); ++i)
            frame();
        zokr::Zo::switchState(screen);
        for (int i = 0; i < 60; ++i)
            frame();
    }
    ~Scene()
    {
        screen.reset();
        blank.reset();
        strelltest::ProcessScope::resetAll();
    }
    void frame()
    {
        clock.advance(16);
        zokr::Zo::frame();
    }
};

void BM_GachaScreenFrameWithTenMachines(benchmark::State& state)
{
    Scene scene;
    if (zokr::Zo::state() != scene.screen) {
        state.SkipWithError("the gacha screen did not come on screen");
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
    state.counters["panels"] = double(scene.screen->panels().size());
    state.counters["uploads_per_frame"] = double(uploads) / double(frames);
}
BENCHMARK(BM_GachaScreenFrameWithTenMachines)->Unit(benchmark::kMicrosecond);

void BM_DecodeAFiftyMachineGachaList(benchmark::State& state)
{
    const auto game = sampleGame();
    tav::ByteBuffer encoded;
    tav::CompatibleDataIO::encode(encoded, gachaList(*game, 50));
    const std::vector<uint8_t> bytes = encoded.bytes();
    size_t machines = 0;
    for (auto _ : state) {
        tav::ByteBuffer buffer(bytes);
        const tav::Value reply = tav::CompatibleDataIO::read(buffer);
        std::vector<std::shared_ptr<tav::GachaDataWrapper>> wrapped;
        for (const tav::Value& entry : reply.asList())
            if (const auto record = entry.recordAs<tav::ShopGachaData>())
                wrapped.push_back(tav::GachaDataWrapper::getGachaData(*record));
        machines = wrapped.size();
        benchmark::DoNotOptimize(wrapped.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
    state.counters["machines"] = double(machines);
    state.counters["replyBytes"] = double(bytes.size());
}
BENCHMARK(BM_DecodeAFiftyMachineGachaList)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

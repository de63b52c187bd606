// The gacha screen's frame on the CPU with ten machine panels, each counting its rests down, its
// slideshow and count-down running and the header shown, against a target of 1 ms; and decoding a
// gacha-list reply of fifty machines with each wrapped as the screen wraps it, against 2 ms.
#include "ScreenScene.h"

#include "tav/common/ArmatureSource.h"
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
#include "tav/ports/GameSettingUiTexts.h"
#include "tav/ports/RsrcArmatureSource.h"
#include "tav/ports/RsrcUiAssets.h"
#include "tav/ports/SettingsRoboArt.h"
#include "tav/ui/UiPorts.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using strellbench::sampleGame;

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

void BM_GachaScreenFrameWithTenMachines(benchmark::State& state)
{
    strellbench::ScreenScene scene(16);
    tav::ArmatureSource::install(std::make_shared<tav::RsrcArmatureSource>());
    tav::RoboArtSource::install(std::make_shared<tav::SettingsRoboArt>());
    tav::UiPorts::texts = std::make_shared<tav::GameSettingUiTexts>();
    tav::UiPorts::assets = std::make_shared<tav::RsrcUiAssets>();
    scene.start(player());
    auto screen = std::make_shared<tav::GachaState>(gachaList(*tav::GameSetting::def, 10));
    if (!scene.show(screen, 1200, 60)) {
        state.SkipWithError("the gacha screen did not come on screen");
        return;
    }
    state.counters["uploads_per_frame"] = scene.runFrames(state);
    state.counters["panels"] = double(screen->panels().size());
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

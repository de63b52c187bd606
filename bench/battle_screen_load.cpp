// The battle screen of a sample campaign (zone 2, a deck of seven robos with one robo three times,
// a supporter) over the build's placeholder files: from construction to the screen reporting
// itself loaded, with the files' pages in the system's cache (warm) and dropped from it before each
// load (cold); every load starts a new resource generation, so every picture, armature, card and
// voice is read and made again either way. Targets: warm at most 100 ms, cold at most 1 s.
// Beside it, the robo status panel tracking a selected robo whose skill gauge charges: labels
// drawn anew per frame (target at most one) and the time of a frame.
#include "tav/ApplicationSettings.h"
#include "tav/Main.h"
#include "tav/battle/BattleGameState.h"
#include "tav/battle/RoboStatusPanel.h"
#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/common/RsrcManager.h"
#include "tav/common/RsrcShell.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/DeckData.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/NoticeFlagData.h"
#include "tav/data/compati/StaminaData.h"
#include "tav/data/compati/UserData.h"
#include "tav/ports/CommonUICardArt.h"
#include "tav/ports/GameRsrcData.h"
#include "tav/ui/CommonUIDesc.h"

#include "zokr/Zo.h"
#include "zokr/ZoLogger.h"
#include "zokr/ZoState.h"

#include "platform/app/CanvasSize.h"
#include "platform/app/scripted/ScriptedAppRuntime.h"
#include "platform/audio/null/NullAudio.h"
#include "platform/clock/manual/ManualClock.h"
#include "platform/gpu/recording/RecordingGpuContext.h"
#include "platform/store/FileBytes.h"
#include "platform/store/PackagedFiles.h"
#include "platform/store/Stores.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <unistd.h>

namespace {

constexpr uint32_t FRAME_MS = 16;
// A bound in frames, not in wall time: 2000 frames move the manual clock on by 32 s, after which a
// load counts as failed.
constexpr int LOAD_FRAME_LIMIT = 2000;

// Error dialogs end as entries in a list. The callback that comes with a dialog is dropped without
// being called, so whatever it would continue with does not run.
struct QuietShell : tav::RsrcShell {
    void showErrorDialog(const std::string& text, std::function<void()>) override { errors.push_back(text); }
    void switchToTitle() override { }
    std::vector<std::string> errors;
};

// The game's services over the sample game and the build's files, a player, and the engine on a
// manual clock and a recording GPU.
struct Game {
    // The runtime is built from the clock and the GPU, so both are declared before it: members are
    // made in this order and destroyed in reverse.
    plat::ManualClock clock;
    plat::RecordingGpuContext gpu;
    plat::ScriptedAppRuntime runtime{clock, &gpu};
    std::filesystem::path stores;
    std::shared_ptr<QuietShell> shell = std::make_shared<QuietShell>();

    Game()
    {
        // A writable array, because mkdtemp replaces the six X characters in place.
        char folder[] = "/tmp/strell-bench-battle-XXXXXX";
        stores = mkdtemp(folder);
        zokr::ZoLogger::setDebugLogSink([](const std::string&) {});
        plat::Stores::resetForTests(stores / "data", stores / "cache");
        plat::PackagedFiles::setRootForTests(std::filesystem::path(STRELL_RSRC_DIR).parent_path());
        tav::Main::installServices(std::make_shared<plat::NullAudio>());
        tav::RsrcManager::install({std::make_shared<tav::GameRsrcData>(), shell, std::make_shared<tav::CommonUICardArt>()});
        tav::ApplicationSettings::setResourceUrlBase("http://127.0.0.1:9/pelm/static/");
        // campaign() looks its zone up in this static definition, so a Game has to exist before
        // campaign() is called.
        tav::GameSetting::def
            = tav::GameSetting::parse(plat::FileBytes::read(std::string(STRELL_RSRC_DIR) + "/setting/0.dat"));
        auto player = std::make_shared<tav::UserData>();
        player->uid = 1;
        player->playerRank = 10;
        player->decks.emplace();
        // Every deck gets its full number of slots, each holding 0.
        for (int i = 0; i < tav::UserData::DECK_MAX; ++i) {
            auto deck = std::make_shared<tav::DeckData>();
            deck->robos = std::vector<int32_t>(tav::DeckData::MAX_ROBOS, 0);
            player->decks->push_back(deck);
        }
        player->currentMatchDeckIndex = -1;
        player->currentRaidDeckIndex = -1;
        player->stamina = std::make_shared<tav::StaminaData>();
        player->noticeFlagData = std::make_shared<tav::NoticeFlagData>();
        player->noticeFlagData->noticeFlags = std::vector<uint8_t>(tav::NoticeFlagData::NOTICEFLAGS_LENGTH, 0);
        player->battleItems = std::vector<uint8_t>{0, 3, 1, 5};
        tav::UserDataWrapper::init(player);
        tav::DataStorage::makeLocalData();
        zokr::ZoOptions options;
        options.width = plat::CanvasSize::width;
        options.height = plat::CanvasSize::height;
        options.initialState = [] { return std::make_shared<zokr::ZoState>(); };
        zokr::Zo::start(runtime, options);
        clock.setTimer(1000);
        zokr::Zo::frame();
        tav::CommonUIDesc::init();
    }
    // The body runs before the members go, so the engine is reset while its clock, GPU and runtime
    // still exist.
    ~Game()
    {
        zokr::Zo::resetForTests();
        tav::RsrcManager::resetForTests();
        zokr::ZoLogger::setDebugLogSink(nullptr);
        // With an error code remove_all reports a failure instead of throwing, which in a
        // destructor would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(stores, ignored);
    }
    void frame()
    {
        // The clock moves only here once the game is set up, and before the frame, so that each
        // frame sees 16 ms gone by.
        clock.advance(FRAME_MS);
        zokr::Zo::frame();
    }

    static tav::BattleArguments campaign()
    {
        auto deck = std::make_shared<tav::BattleDeckData>();
        deck->robos.emplace();
        std::map<int32_t, std::shared_ptr<tav::RoboData>> owned;
        for (int32_t id : {10, 10, 10, 20, 30, 40, 50}) {
            // Indexing the map makes an empty entry for a new id, so the three 10s share one
            // RoboData. The entry is counted before the key is taken: robo 10 gets key 1, 20 gets
            // 2, and so on to 50 with 5.
            auto& robo = owned[id];
            if (!robo) {
                robo = std::make_shared<tav::RoboData>();
                robo->roboId = id;
                robo->uniqueKey = int32_t(owned.size());
                robo->level = 10;
            }
            deck->robos->push_back(robo);
        }
        // Positions in the list of seven above, where 0 to 2 are all robo 10. The nine entries
        // stand for robos 10, 20, 30, 10, 40, 50, 10, 20, 30, and the combine levels below need
        // one value for each.
        deck->roboIndices = std::vector<int32_t>{0, 3, 4, 1, 5, 6, 2, 3, 4};
        deck->roboCombineLevels = std::vector<int32_t>(9, 0);
        tav::BattleArguments args;
        // Zone 2 must be in the loaded settings, as the result of the lookup is dereferenced at
        // once.
        args.zonedef = *tav::GameSetting::def->zoneTable.find(2);
        args.deckData = deck;
        args.supporter = std::make_shared<tav::UserProfileData>();
        args.supporter->leaderRoboId = 70;
        args.supporter->followState = 3;
        return args;
    }

    // Frames until the screen has loaded; false when it did not within the limit.
    bool load(tav::BattleGameState& screen)
    {
        for (int i = 0; i < LOAD_FRAME_LIMIT; ++i) {
            // Asked before the frame, so a screen that is already loaded costs none.
            if (screen.isLoaded())
                return true;
            frame();
        }
        // The loop asks before each frame, so a load completed by the very last one is seen only
        // here.
        return screen.isLoaded();
    }
};

// Drops the pages of every packaged file from the system's cache.
void dropPageCache()
{
    for (const auto& entry : std::filesystem::recursive_directory_iterator(STRELL_RSRC_DIR)) {
        if (!entry.is_regular_file())
            continue;
        // The advice to drop pages works on an open descriptor, and a length of 0 means up to the
        // end of the file. A file that cannot be opened is passed over and keeps its pages.
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

void BattleScreenLoad(benchmark::State& state)
{
    const bool cold = state.range(0) != 0;
    // One game serves all iterations; only the screen is made anew.
    Game game;
    int frames = 0;
    int loads = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (cold)
            dropPageCache();
        state.ResumeTiming();
        // The timed part starts with the construction, campaign data included, and ends once the
        // screen is loaded or the frame limit is reached.
        auto screen = std::make_shared<tav::BattleGameState>(Game::campaign(), 1);
        // Written out instead of calling Game::load so that the frames can be counted.
        for (int i = 0; i < LOAD_FRAME_LIMIT && !screen->isLoaded(); ++i) {
            game.frame();
            ++frames;
        }
        state.PauseTiming();
        if (!screen->isLoaded()) {
            state.SkipWithError("the battle screen did not load");
            break;
        }
        // Read before the screen is disposed of and released.
        loads += int(screen->requestedLoads().size());
        screen->dispose();
        screen.reset();
        // One untimed frame after the release, so that the engine's first frame without this
        // screen does not fall into the next load's time.
        game.frame();
        // The next iteration opens with PauseTiming, which expects a running timer.
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
    state.counters["counted_loads"] = benchmark::Counter(double(loads), benchmark::Counter::kAvgIterations);
}
// Real time, because a cold load waits for the disk and CPU time would leave that out.
BENCHMARK(BattleScreenLoad)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void StatusPanelWhileTheGaugeCharges(benchmark::State& state)
{
    // Declared before the screen, so the screen is released first, while the engine and services
    // still stand.
    Game game;
    auto screen = std::make_shared<tav::BattleGameState>(Game::campaign(), 1);
    if (!game.load(*screen)) {
        state.SkipWithError("the battle screen did not load");
        return;
    }
    zokr::Zo::switchState(screen, true);
    game.frame();
    // The model receives a plain pointer to the screen's arranger, so the screen has to stay alive
    // as long as the model is used.
    auto model = std::make_shared<tav::RoboModel>(&screen->getArranger(), 0);
    model->setup(10, 0, -1, 0, -1, 10, 10, 0, 0, 0, 0, -1, 0, true);
    screen->getSectionGroup(true).enterRobo(model, 0, 1);
    // The same cell, 0 and 1, that the robo has just entered.
    tav::RoboSprite* robo = screen->getSectionGroup(true).getSection(0, 1)->getRobo();
    const auto& panel = screen->roboStatusPanel();
    panel->setRoboSprite(*robo);
    // Ten frames, 160 ms on the game's clock, let the panel draw its first labels before the count
    // begins.
    for (int i = 0; i < 10; ++i)
        game.frame();
    const int rendersBefore = panel->labelRenders();
    int frames = 0;
    int worst = 0;
    for (auto _ : state) {
        const int before = panel->labelRenders();
        // The gauge value changes in every iteration, so each update has something new to show.
        // Only the panel's update is run, not a whole engine frame.
        robo->model->sp += 1;
        panel->update();
        // The largest number in a single update, which an average would hide: 2 renders in one
        // update and none in nine others average 0.2, but the worst is 2.
        worst = std::max(worst, panel->labelRenders() - before);
        ++frames;
    }
    // Already divided by the updates here, so the counter is a plain value; the lower bound of 1
    // keeps the divisor from being zero.
    state.counters["label_renders_per_frame"]
        = benchmark::Counter(double(panel->labelRenders() - rendersBefore) / std::max(1, frames));
    state.counters["worst_frame_renders"] = double(worst);
    screen->dispose();
}
BENCHMARK(StatusPanelWhileTheGaugeCharges)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

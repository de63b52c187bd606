// The garage's card list on the CPU over the sample game: one stock card composed (target 1 ms),
// a page of 30 cards built, loaded and refreshed with their textures uploaded (target 40 ms, on a
// player's action, not per frame), and 1,000 owned robos sorted with each of the ten comparators
// (target 2 ms each, the UTF-16 name order included); the combine preview's figures for six
// materials and the price and combine-experience formulas, as regression guards.
#include "ScreenScene.h"

#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/RoboDataWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/RoboData.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/UserData.h"
#include "tav/garage/CardListContainer.h"
#include "tav/garage/CardListSortContainer.h"
#include "tav/garage/RoboCombineInfo.h"
#include "tav/garage/StockCardSprite.h"
#include "tav/garage/StockCardSpriteData.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/ZoGroup.h"
#include "zokr/ZoState.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

// Robos get the keys 1 to OWNED with none left out, so the benchmarks can take robo 1, or walk up
// from 2, without searching the map.
constexpr int OWNED = 1000;
constexpr int PAGE = 30;

// The three overrides hand over a bitmap of fixed size before they return, so these pictures wait
// on no file and cost the same pixels in each run. A load not overridden here goes to
// PackagedUiAssets, so callers still wait for isLoaded.
struct SizedPictures : tav::PackagedUiAssets {
    void loadUI(const std::string&, PictureCallback cb) override { cb(std::make_shared<plat::Bitmap>(60, 28, 0xFF507090)); }
    void loadLocaleUI(const std::string&, PictureCallback cb) override
    {
        cb(std::make_shared<plat::Bitmap>(90, 30, 0xFF905070));
    }
    std::optional<plat::Bitmap> readBuiltIn(const std::string&) override { return plat::Bitmap(48, 48, 0xFF808080); }
};

// A player owning OWNED robos of the sample game's kinds, at levels and times that vary.
std::shared_ptr<tav::UserData> player()
{
    auto data = std::make_shared<tav::UserData>();
    data->uid = 1;
    data->maxRobos = OWNED;
    // The table may hold null definitions, which are passed over. At least one kind must remain,
    // since the draw below takes a remainder by kinds.size().
    std::vector<int32_t> kinds;
    for (const auto& [id, def] : tav::GameSetting::def->roboTable)
        if (def)
            kinds.push_back(id);
    // The fixed seed gives the same robos in every run, so timings can be compared. Each robo
    // takes three draws in turn (kind, level, time), and one more draw would change all the robos
    // after it.
    std::mt19937 random(11);
    for (int key = 1; key <= OWNED; ++key) {
        auto robo = std::make_shared<tav::RoboData>();
        robo->uniqueKey = key;
        robo->roboId = kinds[size_t(random() % kinds.size())];
        // Levels run from 1 to 40: a draw of 79 gives 1 + 39 = 40, and a draw of 80 gives 1 again.
        robo->level = int32_t(1 + random() % 40);
        robo->acquiredTime = double(random() % 100000);
        data->roboMap.set(key, robo);
    }
    return data;
}

// The member scene must stay declared before screen, which is a reference obtained from it when
// the members are initialised.
struct Scene {
    strellbench::ScreenScene scene{16};
    const std::shared_ptr<zokr::ZoState>& screen = scene.blank();
    std::shared_ptr<zokr::ZoGroup> light = std::make_shared<zokr::ZoGroup>();
    std::shared_ptr<zokr::ZoGroup> over = std::make_shared<zokr::ZoGroup>();

    Scene()
    {
        tav::UiPorts::assets = std::make_shared<SizedPictures>();
        // The rule is reached through the static definition, not through this Scene, and is set
        // before any list is made.
        tav::GameSetting::def->rule->maxShowCardNum = PAGE;
        tav::DataStorage::makeLocalData();
        scene.start(player());
        screen->add(light);
        screen->add(over);
    }
    void frame() { scene.frame(); }
    std::shared_ptr<tav::CardListContainer> list()
    {
        auto made = std::make_shared<tav::CardListContainer>(light, over, nullptr);
        tav::CardListContainer::Answers answers;
        // Of the keys 1 to 1000, 142 answer as organized, 200 as favorite and 28, the multiples of
        // 35, as both, so a page can mix marked and plain cards.
        answers.isOrganized = [](int32_t key) { return key % 7 == 0; };
        answers.isFavorite = [](int32_t key) { return key % 5 == 0; };
        made->init(std::move(answers), tav::CardListSortContainer::sortHandlerCostDescending);
        return made;
    }
};

void BM_StockCardComposed(benchmark::State& state)
{
    Scene scene;
    auto card = std::make_shared<tav::StockCardSprite>(scene.light, scene.over, nullptr);
    card->setup(tav::UserDataWrapper::wrapper.getRoboWrapper(1), nullptr, false);
    scene.screen->add(card);
    // Loading is left out of the timing and gets at most 600 frames. The check after the loop
    // tells a loaded card from one that ran out of frames.
    for (int i = 0; i < 600 && !card->isLoaded(); ++i)
        scene.frame();
    if (!card->isLoaded()) {
        state.SkipWithError("the card did not load");
        return;
    }
    bool organized = false;
    for (auto _ : state) {
        // Flipping the flag makes each call differ from the one before: the first passes true,
        // false, true, true, false, the next false, false, false, true, true.
        organized = !organized;
        card->setCardDragDisabled(organized, false, organized, true, !organized, -1);
    }
}
BENCHMARK(BM_StockCardComposed)->Unit(benchmark::kMicrosecond);

void BM_CardPageBuiltAndUploaded(benchmark::State& state)
{
    Scene scene;
    auto list = scene.list();
    scene.screen->add(list);
    list->setup();
    // The first page is loaded before the timing starts, so the loop measures page changes and not
    // the list's first setup.
    for (int i = 0; i < 600 && !list->isLoaded(); ++i)
        scene.frame();
    uint32_t uploads = 0;
    size_t pages = 0;
    for (auto _ : state) {
        // uploads() is a running total, so a page's share is the difference: 120 before and 150
        // after adds 30.
        const uint32_t before = scene.scene.gpu().uploads();
        list->movePage(false);
        int frames = 0;
        while (!list->isLoaded() && frames++ < 600)
            scene.frame();
        // This frame runs even when the list reports loaded at once and the loop above draws
        // nothing, so the timing and the upload count include at least one frame of the new page.
        scene.frame();
        uploads += scene.scene.gpu().uploads() - before;
        ++pages;
    }
    state.counters["cards"] = double(list->pageCards().size());
    // The divisor is at least 1, so a run without iterations does not divide by zero.
    state.counters["uploads_per_page"] = double(uploads) / double(std::max<size_t>(pages, 1));
}
BENCHMARK(BM_CardPageBuiltAndUploaded)->Unit(benchmark::kMillisecond);

// The combine preview's figures for six materials (levels, grade, rate and coins), and the two
// formulas the preview and the sell dialog run per robo: a regression guard, microseconds at most.
void BM_CombinePreviewOfSixMaterials(benchmark::State& state)
{
    Scene scene;
    auto& model = tav::UserDataWrapper::wrapper;
    const auto target = model.getRoboWrapper(1);
    tav::RoboCombineInfo::Materials materials;
    // Key 1 is the target, so the search starts at 2. It skips missing robos and evolution
    // materials and stops at six; the counter shows how many were found.
    for (int32_t key = 2; key <= OWNED && materials.size() < 6; ++key)
        if (const auto robo = model.getRoboWrapper(key); robo && !robo->isEvolutionMaterial())
            materials.push_back(robo);
    // Lowest level first, with equal levels left in key order. Sorting here keeps it out of the
    // measured time.
    std::stable_sort(materials.begin(), materials.end(),
                     [](const auto& a, const auto& b) { return a->getLevel() < b->getLevel(); });
    for (auto _ : state)
        benchmark::DoNotOptimize(tav::RoboCombineInfo::compute(*target, materials));
    state.counters["materials"] = double(materials.size());
}
BENCHMARK(BM_CombinePreviewOfSixMaterials)->Unit(benchmark::kMicrosecond);

void BM_SellPriceAndCombineExperience(benchmark::State& state)
{
    Scene scene;
    const auto robo = tav::UserDataWrapper::wrapper.getRoboWrapper(1);
    for (auto _ : state) {
        // The reported time covers both formulas together; DoNotOptimize keeps the compiler from
        // dropping a result nobody reads.
        benchmark::DoNotOptimize(robo->getPrice());
        benchmark::DoNotOptimize(robo->getCombineExp());
    }
}
BENCHMARK(BM_SellPriceAndCombineExperience)->Unit(benchmark::kNanosecond);

void sortWith(benchmark::State& state, int type, bool descending)
{
    Scene scene;
    std::vector<std::shared_ptr<tav::StockCardSpriteData>> records;
    for (const auto& [key, record] : tav::UserDataWrapper::data->roboMap) {
        auto data = std::make_shared<tav::StockCardSpriteData>(nullptr, nullptr, nullptr, false);
        data->init(record, false);
        records.push_back(data);
    }
    const auto comparator = tav::CardListSortContainer::comparator(type, descending);
    std::mt19937 random(3);
    for (auto _ : state) {
        // Without a new shuffle every pass after the first would sort a list already in order. The
        // pause keeps the shuffle out of the figure, and the fixed seed repeats the same series of
        // shuffles.
        state.PauseTiming();
        std::shuffle(records.begin(), records.end(), random);
        state.ResumeTiming();
        // The comparator answers with a signed number, and only a negative one puts a first. Equal
        // robos give false both ways, as a strict order requires, and stay as shuffled.
        std::stable_sort(records.begin(), records.end(),
                         [comparator](const auto& a, const auto& b) { return comparator(*a, *b) < 0; });
        benchmark::DoNotOptimize(records.data());
    }
    state.counters["robos"] = double(records.size());
}

// Initialising this constant registers the sorts before main runs. The names are indexed by sort
// type, so their order must match: type 2 with descending true becomes
// BM_Sort1000ByLevelDescending.
const bool registered = [] {
    const char* names[] = {"Cost", "Name", "Level", "Grade", "New"};
    for (int type = 0; type < tav::CardListSortContainer::SORT_TYPES; ++type)
        for (bool descending : {false, true})
            benchmark::RegisterBenchmark(
                (std::string("BM_Sort1000By") + names[type] + (descending ? "Descending" : "Ascending")).c_str(),
                [type, descending](benchmark::State& state) { sortWith(state, type, descending); })
                ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace

BENCHMARK_MAIN();

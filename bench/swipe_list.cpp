// A 500-entry swipe list with its scroll bar, as the long lists of friends, mail and presents are:
// the list's per-frame update at rest and while flung (target 20 microseconds a frame, and no
// texture upload while nothing changes), and adding all 500 entries with the bar measured once
// at the end (target 5 ms) beside measuring it on every add.
#include "ScreenScene.h"

#include "tav/ui/SwipeableGroup.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/ZoState.h"
#include "zokr/render/ZoCache.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int ENTRIES = 500;
constexpr double ROW = 60;

// The engine on a recording GPU with one screen holding the list.
struct Scene {
    // Solid pictures for the bar, so that the benchmark needs no packaged files.
    strellbench::ScreenScene scene{16, plat::Bitmap(20, 24, 0xFF808080)};
    const std::shared_ptr<zokr::ZoState>& screen = scene.blank();
    std::shared_ptr<tav::SwipeableGroup> list;
    std::shared_ptr<zokr::ZoTexture> rowPicture;

    Scene()
    {
        scene.start();
        rowPicture = zokr::ZoCache::texture(plat::Bitmap(300, 56, 0xFF336699), false);
        list = makeList();
        screen->add(list);
        list->initScrollBar(screen);
    }
    static std::shared_ptr<tav::SwipeableGroup> makeList()
    {
        auto made = std::make_shared<tav::SwipeableGroup>(false);
        made->width = 300;
        made->height = 400;
        made->make(400, 120);
        made->setSwipeRange(0, 400);
        made->setScissorEnabled(true);
        return made;
    }
    std::vector<std::shared_ptr<zokr::ZoEntity>> rows() const
    {
        std::vector<std::shared_ptr<zokr::ZoEntity>> made;
        for (int i = 0; i < ENTRIES; ++i) {
            auto row = std::make_shared<zokr::ZoSprite>(0, ROW * i);
            row->load(rowPicture);
            made.push_back(row);
        }
        return made;
    }
    void fill()
    {
        list->updateScrollBarAddTiming = false;
        for (const auto& row : rows())
            list->add(row);
        list->setupScrollBar();
    }
    void frame() { scene.frame(); }
};

void run(benchmark::State& state, bool flung)
{
    Scene scene;
    scene.fill();
    for (int i = 0; i < 30; ++i)
        scene.frame();
    size_t frames = 0;
    uint32_t uploads = 0;
    for (auto _ : state) {
        if (flung) {
            // Kept moving through the middle of the list, away from both ends.
            if (scene.list->_entities->y < -20000)
                scene.list->setGroupPosition(-1000);
            scene.list->setItemsVelocity(-2000);
        }
        const uint32_t before = scene.scene.gpu().uploads();
        zokr::Zo::dt = 0.016;
        scene.list->update();
        uploads += scene.scene.gpu().uploads() - before;
        ++frames;
    }
    state.counters["uploads_per_frame"] = double(uploads) / double(frames);
    if (!flung && uploads != 0)
        state.SkipWithError("a list at rest uploaded a texture");
}

void SwipeListUpdateAtRest(benchmark::State& state) { run(state, false); }
BENCHMARK(SwipeListUpdateAtRest)->Unit(benchmark::kMicrosecond);

void SwipeListUpdateFlung(benchmark::State& state) { run(state, true); }
BENCHMARK(SwipeListUpdateFlung)->Unit(benchmark::kMicrosecond);

void bulkAdd(benchmark::State& state, bool measureEachAdd)
{
    Scene scene;
    for (auto _ : state) {
        state.PauseTiming();
        auto list = Scene::makeList();
        scene.screen->add(list);
        list->initScrollBar(scene.screen);
        const auto rows = scene.rows();
        state.ResumeTiming();
        list->updateScrollBarAddTiming = measureEachAdd;
        for (const auto& row : rows)
            list->add(row);
        if (!measureEachAdd)
            list->setupScrollBar();
        state.PauseTiming();
        scene.screen->remove(list);
        scene.screen->remove(list->scrollBar());
        list->dispose();
        state.ResumeTiming();
    }
}

void SwipeListBulkAddMeasuredOnce(benchmark::State& state) { bulkAdd(state, false); }
BENCHMARK(SwipeListBulkAddMeasuredOnce)->Unit(benchmark::kMillisecond);

void SwipeListBulkAddMeasuredEachTime(benchmark::State& state) { bulkAdd(state, true); }
BENCHMARK(SwipeListBulkAddMeasuredEachTime)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// The guild chat's column of pages with 500 stored lines, on the CPU with a recording GPU: opening
// it (every line measured, the newest three pages drawn; target 50 ms), one received line appended
// as a page of its own with the oldest page on view dropped at the cap (target 30 ms, once per
// poll that brings lines), and a frame of the column while it is flung and at rest (target 20
// microseconds, no texture upload at rest).
#include "ScreenScene.h"

#include "tav/data/compati/GuildChatLogData.h"
#include "tav/guild/GuildMessageHistoryGroup.h"

#include "zokr/Zo.h"
#include "zokr/ZoState.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int LINES = 500;
constexpr double NOON = 1.7600004e12;

tav::GuildMessageHistoryArrayItem::Lines lines(int n, double from)
{
    tav::GuildMessageHistoryArrayItem::Lines made;
    for (int i = 0; i < n; ++i) {
        tav::LocalGuildChatLogData line;
        line.encodingUid = 3000 + i % 7;
        line.playerName = "Pilot " + std::to_string(i % 7);
        line.message = i % 5 == 0 ? "A longer line that wraps over two rows of the balloon, as chat lines often do."
                                  : "Line " + std::to_string(i);
        line.date = from + i * 600000.0;
        line.type = i % 40 == 39 ? tav::GuildChatLogData::GUILD_MESSAGE_TYPE_SYSTEM_JOIN : 0;
        made.push_back(std::move(line));
    }
    return made;
}

struct Scene {
    strellbench::ScreenScene scene{16, plat::Bitmap(24, 24, 0xFFE0E0E0)};
    const std::shared_ptr<zokr::ZoState>& screen = scene.blank();

    Scene() { scene.start(); }
    std::shared_ptr<tav::GuildMessageHistoryGroup> open() const
    {
        auto column = std::make_shared<tav::GuildMessageHistoryGroup>(450, 455);
        column->setup(lines(LINES, NOON), nullptr, nullptr, nullptr);
        screen->add(column);
        column->initScrollBar(screen);
        column->setupPanel();
        column->setScrollBarPos();
        return column;
    }
    void close(const std::shared_ptr<tav::GuildMessageHistoryGroup>& column) const
    {
        screen->remove(column);
        screen->remove(column->scrollBar());
        column->dispose();
    }
};

void GuildChatOpen500Lines(benchmark::State& state)
{
    Scene scene;
    for (auto _ : state) {
        auto column = scene.open();
        state.PauseTiming();
        scene.close(column);
        state.ResumeTiming();
    }
}
BENCHMARK(GuildChatOpen500Lines)->Unit(benchmark::kMillisecond);

void GuildChatAppendLine(benchmark::State& state)
{
    Scene scene;
    auto column = scene.open();
    double date = NOON + LINES * 600000.0;
    for (auto _ : state) {
        column->addGuildMessage(lines(1, date));
        date += 1000;
    }
    state.counters["pages_on_view"] = double(column->pagesOnView().size());
    scene.close(column);
}
BENCHMARK(GuildChatAppendLine)->Unit(benchmark::kMillisecond);

void frames(benchmark::State& state, bool flung)
{
    Scene scene;
    auto column = scene.open();
    size_t frames = 0;
    uint32_t uploads = 0;
    for (auto _ : state) {
        if (flung) {
            if (column->contentOffset() < column->getMaximumOffset() + 200)
                column->setGroupPosition(column->getMinimumOffset());
            column->setItemsVelocity(-1500);
        }
        const uint32_t before = scene.scene.gpu().uploads();
        zokr::Zo::dt = 0.016;
        column->update();
        uploads += scene.scene.gpu().uploads() - before;
        ++frames;
    }
    state.counters["uploads_per_frame"] = double(uploads) / double(frames);
    if (!flung && uploads != 0)
        state.SkipWithError("a column at rest uploaded a texture");
    scene.close(column);
}

void GuildChatFrameAtRest(benchmark::State& state) { frames(state, false); }
BENCHMARK(GuildChatFrameAtRest)->Unit(benchmark::kMicrosecond);

void GuildChatFrameScrolled(benchmark::State& state) { frames(state, true); }
BENCHMARK(GuildChatFrameScrolled)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

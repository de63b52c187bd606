// A scene of 1,000 sprites over 8 textures, 50 of them animated: the engine's own cost of a frame's
// update and draw submission on a recording GPU (per sprite, with draw calls and allocations per
// draw), and the whole frame on the offscreen GL context beside it.
#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/ZoState.h"
#include "zokr/render/ZoCache.h"

#include "platform/app/scripted/ScriptedAppRuntime.h"
#include "platform/app/sdl/SdlAppRuntime.h"
#include "platform/clock/manual/ManualClock.h"
#include "platform/gpu/recording/RecordingGpuContext.h"

#include "AllocationCount.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int SPRITES = 1000;
constexpr int TEXTURES = 8;
constexpr int ANIMATED = 50;

std::shared_ptr<zokr::ZoState> makeScene()
{
    auto state = std::make_shared<zokr::ZoState>();
    std::vector<std::shared_ptr<zokr::ZoTexture>> textures;
    for (int t = 0; t < TEXTURES; ++t)
        textures.push_back(
            zokr::ZoCache::texture(plat::Bitmap(128, 32, 0xFF000000u | (0x1F3F5Fu * uint32_t(t + 1))), true));
    for (int i = 0; i < SPRITES; ++i) {
        auto sprite = std::make_shared<zokr::ZoSprite>((i * 37) % 1100, (i * 53) % 600);
        sprite->load(textures[size_t(i % TEXTURES)], 32, 32);
        sprite->angle = i % 7 == 0 ? 15 : 0;
        if (i % 5 == 0)
            sprite->scale = zokr::ZoPoint(1.5, 1.5);
        sprite->setAlpha(i % 3 == 0 ? 0.75 : 1);
        if (i < ANIMATED) {
            sprite->addAnimation("spin", {0, 1, 2, 3}, 12);
            sprite->animate("spin");
        }
        state->add(sprite);
    }
    return state;
}

void quiet()
{
    zokr::Zo::resetForTests();
    zokr::ZoCache::resetForTests();
    zokr::ZoLogger::setDebugLogSink([](const std::string&) {});
}

void runFrames(benchmark::State& state, plat::AppRuntime& runtime)
{
    zokr::ZoOptions options;
    std::shared_ptr<zokr::ZoState> scene;
    options.width = 1136;
    options.height = 640;
    options.initialState = [&] { return scene; };
    options.create = [&] { scene = makeScene(); };
    zokr::Zo::start(runtime, options);
    zokr::Zo::dt = 1.0 / 60;
    for (int i = 0; i < 30; ++i) {
        zokr::Zo::update();
        zokr::Zo::draw();
    }
    size_t frames = 0;
    uint64_t draws = 0;
    const size_t before = strellbench::allocations.load();
    for (auto _ : state) {
        zokr::Zo::dt = 1.0 / 60;
        zokr::Zo::update();
        zokr::Zo::draw();
        draws += zokr::Zo::context()->drawCallsThisFrame();
        ++frames;
    }
    const double allocated = double(strellbench::allocations.load() - before);
    state.counters["draws_per_frame"] = double(draws) / double(frames);
    state.counters["allocs_per_draw"] = allocated / double(draws ? draws : 1);
    state.counters["per_sprite"] = benchmark::Counter(double(frames) * SPRITES,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
    scene.reset();
    quiet();
}

void SpriteSceneRecording(benchmark::State& state)
{
    quiet();
    plat::ManualClock clock;
    plat::RecordingGpuContext gpu;
    plat::ScriptedAppRuntime runtime(clock, &gpu);
    runFrames(state, runtime);
}
BENCHMARK(SpriteSceneRecording)->Unit(benchmark::kMicrosecond);

void SpriteSceneOffscreenGl(benchmark::State& state)
{
    quiet();
    plat::SdlAppRuntime::Options options;
    options.headless = true;
    plat::SdlAppRuntime runtime(options);
    runFrames(state, runtime);
}
BENCHMARK(SpriteSceneOffscreenGl)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// Glyph atlases and text layout: what a screen pays when it builds a caption or a talk line.
#include "platform/app/CanvasSize.h"
#include "platform/app/scripted/ScriptedAppRuntime.h"
#include "platform/clock/manual/ManualClock.h"
#include "platform/gpu/recording/RecordingGpuContext.h"
#include "zokr/Zo.h"
#include "zokr/ZoState.h"
#include "zokr/text/ZoFont.h"
#include "zokr/text/ZoFontAtlas.h"
#include "zokr/text/ZoText.h"
#include "zokr/util/ZoUtf8.h"

#include <benchmark/benchmark.h>

namespace {

// 60 different characters, kana, kanji, Latin and digits, as a dialog text's own atlas holds.
const char* const SIXTY = "ロボを編成してバトルに挑もうステージクリア報酬ガチャ券限定週末ABCDEFGHIJKLMNOPQRSTUVWXYZ012";

void AtlasOfSixtyCharactersWithGlow(benchmark::State& state)
{
    zokr::ZoFixedFontRequest request;
    request.fontName = "_ゴシック";
    request.size = 24;
    request.bold = true;
    request.outline = true;
    request.alphabet = SIXTY;
    zokr::ZoFontAtlas::renderFixed(request); // faces loaded once, as after the first screen
    size_t cells = 0;
    for (auto _ : state) {
        zokr::ZoFontAtlas atlas = zokr::ZoFontAtlas::renderFixed(request);
        cells = atlas.cells.size();
        benchmark::DoNotOptimize(atlas.bitmap.pixels().data());
    }
    state.counters["characters"] = double(cells);
}
BENCHMARK(AtlasOfSixtyCharactersWithGlow)->Unit(benchmark::kMillisecond);

// The engine on a recording GPU, so that what is measured is the engine's own work.
struct Engine {
    plat::ManualClock clock;
    plat::RecordingGpuContext gpu;
    plat::ScriptedAppRuntime runtime{clock, &gpu};
    Engine()
    {
        zokr::ZoOptions options;
        options.width = plat::CanvasSize::width;
        options.height = plat::CanvasSize::height;
        options.initialState = [] { return std::make_shared<zokr::ZoState>(); };
        zokr::Zo::start(runtime, options);
    }
    ~Engine() { zokr::Zo::resetForTests(); }
};

void AtlasFontOfSixtyCharactersWithGlowUploaded(benchmark::State& state)
{
    Engine engine;
    for (auto _ : state) {
        auto font = zokr::ZoFont::fromFontFixed("_ゴシック", 24, true, true, -3, 1, 0xFFFFFF, SIXTY);
        benchmark::DoNotOptimize(font->characters.size());
        font->dispose();
    }
}
BENCHMARK(AtlasFontOfSixtyCharactersWithGlowUploaded)->Unit(benchmark::kMillisecond);

// 200 characters of talk with two colour codes and a wait, as a type-on rebuilds it every step.
void TextOfTwoHundredCharacters(benchmark::State& state)
{
    Engine engine;
    std::string text;
    while (zokr::ZoUtf8::decode(text).size() < 180)
        text += "ロボを編成してバトルに挑もう ";
    text = "@[RED]" + text.substr(0, text.size() / 2) + "@[]\n@[WAIT5]" + text.substr(text.size() / 2);
    auto font = zokr::ZoFont::fromFontFixed("_ゴシック", 24, true, true, -3, 1, 0xFFFFFF, text);
    const size_t characters = zokr::ZoUtf8::decode(text).size();
    for (auto _ : state) {
        zokr::ZoText built(0, 0, font, text, 600);
        benchmark::DoNotOptimize(built.triangles);
    }
    state.counters["characters"] = double(characters);
    font->dispose();
}
BENCHMARK(TextOfTwoHundredCharacters)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

// Glyph atlases and text layout: what a screen pays when it builds a caption or a talk line.
#include "platform/bitmap/FontLibrary.h"
#include "zokr/text/ZoFontAtlas.h"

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

} // namespace

BENCHMARK_MAIN();

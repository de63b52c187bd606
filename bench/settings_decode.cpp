// Decoding a synthetic settings file of several MB (tens of thousands of texts, thousands of
// records with their tables) against a plain copy of the same bytes, and the decoder's peak heap
// against the file's size. Targets: at least 100 MB/s, and under 4 times the file size.
#include "tav/data/compati/CompatibleDataIO.h"
#include "tav/data/compati/GameDef.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <random>
#include <string>

namespace {

// Heap bytes in use and their high-water mark, counted by the replaced global allocator.
std::atomic<size_t> heapInUse{0};
// Highest value heapInUse has reached since it was last set back. DecodeSettings lowers it to the
// current use before each pass, so the large peak from building the test file is not taken for the
// decoder's.
std::atomic<size_t> heapPeak{0};

// Asks malloc for 16 bytes more than requested and keeps the size at the front, since a plain
// delete is not told it. A request for 100 bytes takes 116 and counts as 100. The header is 16
// bytes rather than sizeof(size_t) so that a 16-byte alignment from malloc still holds for the
// caller; uncounted must step back by the same amount.
void* counted(size_t size)
{
    void* block = std::malloc(size + 16);
    if (!block)
        throw std::bad_alloc();
    *static_cast<size_t*>(block) = size;
    const size_t now = heapInUse += size;
    // Raises the peak without a lock. A failed exchange reloads peak with the stored value, so the
    // empty loop ends once this thread has stored its own figure or another has stored one at
    // least as high.
    size_t peak = heapPeak.load();
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
    }
    return static_cast<char*>(block) + 16;
}

void uncounted(void* pointer)
{
    // Deleting null is legal and has no header in front of it, so this test must come before the
    // step back.
    if (!pointer)
        return;
    void* block = static_cast<char*>(pointer) - 16;
    heapInUse -= *static_cast<size_t*>(block);
    std::free(block);
}

// The length counts characters, not bytes, and both limits are included: 4 and 40 give 4 + (0 to
// 36). Each kana is three bytes in UTF-8, so a Japanese text of 40 characters takes 120 bytes.
std::string text(std::mt19937& random, size_t minLength, size_t maxLength, bool japanese)
{
    static const char* kana[] = {"\xE3\x81\x82", "\xE3\x81\x84", "\xE3\x81\x86", "\xE3\x83\xAD", "\xE3\x83\x9C"};
    const size_t length = minLength + random() % (maxLength - minLength + 1);
    std::string s;
    for (size_t i = 0; i < length; ++i)
        s += japanese ? std::string(kana[random() % 5]) : std::string(1, char('a' + random() % 26));
    return s;
}

// Points lie 5 apart from 0, with values from 0.0 to 99.9; 50 points end at 245.
std::vector<tav::LinearDataTableDef> curve(std::mt19937& random, int points)
{
    std::vector<tav::LinearDataTableDef> table;
    for (int i = 0; i < points; ++i)
        table.push_back({i * 5, float(random() % 1000) / 10.0f});
    return table;
}

// Encodes the test settings on the first call and keeps the bytes for the whole run, so both
// benchmarks work on the same data. They stay counted in heapInUse, which is why the decoder's
// peak is taken against a baseline and not against zero.
const std::vector<uint8_t>& syntheticSettings()
{
    static const std::vector<uint8_t> bytes = [] {
        // A fixed seed gives the same texts and tables in every run, so the results of two runs
        // can be compared.
        std::mt19937 random(7);
        tav::GameDef def;
        def.version = 100;
        def.dict = std::make_shared<tav::DictDef>();
        for (int i = 0; i < 30000; ++i)
            def.dict->uitext.set("screen" + std::to_string(i % 40) + ".label.item" + std::to_string(i),
                                 text(random, 4, 40, i % 2 == 0));
        for (int i = 0; i < 3000; ++i)
            def.dict->textplain.set("PHRASE " + std::to_string(i), text(random, 3, 12, false));
        for (int i = 0; i < 500; ++i)
            def.dict->voice.set("situation." + std::to_string(i), {i, i + 1, i + 2});
        def.rule = std::make_shared<tav::RuleDef>();
        def.rule->localeCode = std::vector<std::string>{"ja", "en", "ko"};
        def.playerRank = std::make_shared<tav::PlayerRankDef>();
        def.playerRank->energy = curve(random, 50);
        // Each record carries three curves of 20 points and a list of 60 numbers, so this loop
        // alone gives the decoder 9000 small tables to allocate.
        for (int i = 0; i < 3000; ++i) {
            auto experience = std::make_shared<tav::ExperienceDef>();
            experience->id = i;
            experience->atkrate = curve(random, 20);
            experience->hprate = curve(random, 20);
            experience->expense = curve(random, 20);
            experience->experience = std::vector<int32_t>(60, i);
            def.experienceTable.set(i, experience);
        }
        for (int i = 0; i < 1500; ++i) {
            auto refresh = std::make_shared<tav::RefreshCacheDef>();
            refresh->id = i;
            refresh->robo = std::vector<int32_t>{i, i + 1, i + 2, i + 3};
            refresh->ui = std::vector<std::string>{"frame_" + std::to_string(i), "button_" + std::to_string(i)};
            def.refreshCacheTable.set(i, refresh);
        }
        tav::ByteBuffer buffer;
        tav::CompatibleDataIO::encode(buffer, tav::Value::record(std::make_shared<tav::GameDef>(std::move(def))));
        return buffer.takeBytes();
    }();
    return bytes;
}

void DecodeSettings(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = syntheticSettings();
    double peakRatio = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Every pass decodes its own copy. It is made with the timer stopped and before the
        // baseline is read, so neither its time nor its heap is charged to the decoder.
        tav::ByteBuffer buffer(bytes);
        const size_t before = heapInUse.load();
        heapPeak = before;
        state.ResumeTiming();
        tav::Value root = tav::CompatibleDataIO::read(buffer);
        benchmark::DoNotOptimize(root);
        state.PauseTiming();
        // The peak started at the baseline and can only rise, so the unsigned difference does not
        // wrap. With a file of 4 MB and a peak 10 MB above the baseline the ratio is 2.5. The last
        // pass's figure is the one reported.
        peakRatio = double(heapPeak.load() - before) / double(bytes.size());
        // Drops the decoded tree while the timer is stopped, so freeing its many blocks is not
        // timed as decoding.
        root = tav::Value();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
    state.counters["file_MB"] = double(bytes.size()) / 1e6;
    state.counters["peak_heap_x_file"] = peakRatio;
}

void CopySettingsBytes(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = syntheticSettings();
    // Allocated and zero-filled before the loop, so that the loop times the copy and not the first
    // touch of new memory.
    std::vector<uint8_t> copy(bytes.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

} // namespace

// Replacements of the global operators must stand outside the namespace, and they then serve the
// whole program, the benchmark library included. Each form of new and delete here has to go
// through counted and uncounted together: a block from counted handed straight to free would be 16
// bytes off.
void* operator new(size_t size)
{
    return counted(size);
}
void* operator new[](size_t size)
{
    return counted(size);
}
void operator delete(void* pointer) noexcept
{
    uncounted(pointer);
}
void operator delete[](void* pointer) noexcept
{
    uncounted(pointer);
}
// The size passed in is not needed, as the header already holds it.
void operator delete(void* pointer, size_t) noexcept
{
    uncounted(pointer);
}
void operator delete[](void* pointer, size_t) noexcept
{
    uncounted(pointer);
}

BENCHMARK(DecodeSettings)->Unit(benchmark::kMillisecond);
BENCHMARK(CopySettingsBytes)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

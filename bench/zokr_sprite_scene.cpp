// The sprite scene (SpriteScene.h) at 1,000 and 3,000 sprites, in both orders ("runs", where
// sprites of one picture follow each other, and "mixed", where the picture changes at every
// sprite). On the offscreen GL context: the engine's whole frame (update, draw, present), with its
// batches and without them, and beside it the floor, plain GLES calls that compute the same quads
// on the CPU, upload them once and draw them in one draw from one texture holding all the
// pictures. On a recording GPU: the engine's own cost alone. After the runs a table of the engine
// against the floor in both orders is printed; draws and heap allocations per frame are counters
// of the engine's runs. On a machine that others use as well, run it with
// --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true: the ratios are then
// medians of runs that took turns.
#include "scenes/SpriteScene.h"

#include "zokr/Zo.h"
#include "zokr/render/ZoBatch.h"
#include "zokr/render/ZoCache.h"
#include "zokr/render/ZoShaderSources.h"

#include "platform/app/scripted/ScriptedAppRuntime.h"
#include "platform/app/sdl/SdlAppRuntime.h"
#include "platform/clock/manual/ManualClock.h"
#include "platform/gpu/recording/RecordingGpuContext.h"

#include "AllocationCount.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using strellbench::SpriteLayout;
using strellbench::SpriteOrder;

constexpr int WARM_UP_FRAMES = 30;

void quiet()
{
    zokr::Zo::resetForTests();
    zokr::ZoCache::resetForTests();
    // Only what went wrong: a scene that failed to start would otherwise measure an empty frame.
    zokr::ZoLogger::setDebugLogSink([](const std::string& line) {
        if (line.find("error") != std::string::npos)
            std::fprintf(stderr, "%s\n", line.c_str());
    });
}

// Every pixel of the frame is on the back buffer before the clock reads again.
void finish(bool gl)
{
    if (gl)
        glFinish();
}

// The second argument of every run: 0 for runs, 1 for mixed.
SpriteOrder orderOf(const benchmark::State& state)
{
    return state.range(1) ? SpriteOrder::Mixed : SpriteOrder::Runs;
}

void runEngine(benchmark::State& state, plat::AppRuntime& runtime, bool gl, bool batched)
{
    const int count = int(state.range(0));
    const SpriteOrder order = orderOf(state);
    zokr::ZoOptions options;
    std::shared_ptr<strellbench::SpriteScene> scene;
    options.width = SpriteLayout::CANVAS_WIDTH;
    options.height = SpriteLayout::CANVAS_HEIGHT;
    options.initialState = [&] { return scene; };
    options.create = [&] { scene = strellbench::SpriteScene::make(count, order); };
    zokr::Zo::start(runtime, options);
    zokr::ZoBatch::enabled = batched;
    zokr::Zo::dt = 1.0 / 60;
    for (int i = 0; i < WARM_UP_FRAMES; ++i) {
        zokr::Zo::update();
        zokr::Zo::draw();
        finish(gl);
    }
    size_t frames = 0;
    uint64_t draws = 0;
    const size_t before = strellbench::allocations.load();
    for (auto _ : state) {
        zokr::Zo::dt = 1.0 / 60;
        zokr::Zo::update();
        zokr::Zo::draw();
        finish(gl);
        draws += zokr::Zo::context()->drawCallsThisFrame();
        ++frames;
    }
    const double allocated = double(strellbench::allocations.load() - before);
    state.counters["draws_per_frame"] = double(draws) / double(frames);
    state.counters["allocs_per_frame"] = allocated / double(frames);
    state.counters["per_sprite"] = benchmark::Counter(
        double(frames) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
    scene.reset();
    quiet();
}

std::unique_ptr<plat::SdlAppRuntime> offscreen()
{
    plat::SdlAppRuntime::Options options;
    options.headless = true;
    options.width = SpriteLayout::CANVAS_WIDTH;
    options.height = SpriteLayout::CANVAS_HEIGHT;
    return std::make_unique<plat::SdlAppRuntime>(options);
}

void EngineOffscreenGl(benchmark::State& state)
{
    quiet();
    auto runtime = offscreen();
    runEngine(state, *runtime, true, true);
}

void EngineUnbatchedOffscreenGl(benchmark::State& state)
{
    quiet();
    auto runtime = offscreen();
    runEngine(state, *runtime, true, false);
}

void EngineRecording(benchmark::State& state)
{
    quiet();
    plat::ManualClock clock;
    plat::RecordingGpuContext gpu;
    plat::ScriptedAppRuntime runtime(clock, &gpu);
    runEngine(state, runtime, false, true);
}

// ---- the floor ----

GLuint compile(GLenum kind, const char* source)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok)
        throw std::runtime_error("the floor's program does not compile");
    return shader;
}

// The same quads as the engine's scene, drawn with nothing but what drawing them takes.
class Floor {
public:
    Floor(int sprites, SpriteOrder order)
        : count_(sprites)
        , order_(order)
        , vertices_(size_t(sprites) * 32)
    {
        // The program the engine's batches draw with: the same work per vertex and per pixel.
        const GLuint vertex = compile(GL_VERTEX_SHADER, zokr::ZoShaderSources::BATCH_VERTEX);
        const GLuint fragment = compile(
            GL_FRAGMENT_SHADER, zokr::ZoShaderSources::fragment(zokr::ZoShaderSources::BATCH_FRAGMENT).c_str());
        program_ = glCreateProgram();
        glAttachShader(program_, vertex);
        glAttachShader(program_, fragment);
        glLinkProgram(program_);
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        aPos_ = glGetAttribLocation(program_, "a_pos");
        aUv_ = glGetAttribLocation(program_, "a_uv");
        aRgba_ = glGetAttribLocation(program_, "a_rgba");
        glUseProgram(program_);
        glUniform1i(glGetUniformLocation(program_, "u_tex"), 0);

        // Every picture in one texture, one above the other, so any order is one draw.
        plat::Bitmap sheet(SpriteLayout::SIZE * SpriteLayout::FRAMES, SpriteLayout::SIZE * SpriteLayout::TEXTURES);
        for (int t = 0; t < SpriteLayout::TEXTURES; ++t) {
            const plat::Bitmap picture = SpriteLayout::picture(t);
            sheet.copyPixels(picture, picture.rect(), 0, t * SpriteLayout::SIZE);
        }
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, sheet.width(), sheet.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
            sheet.premultiplied().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        std::vector<uint16_t> indices(size_t(sprites) * 6);
        for (int k = 0; k < sprites; ++k) {
            const auto v = uint16_t(4 * k);
            const uint16_t quad[]
                = {v, uint16_t(v + 1), uint16_t(v + 2), uint16_t(v + 1), uint16_t(v + 2), uint16_t(v + 3)};
            std::copy(std::begin(quad), std::end(quad), indices.begin() + long(k) * 6);
        }
        glGenBuffers(1, &indexBuffer_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &vertexBuffer_);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * 4), nullptr, GL_DYNAMIC_DRAW);
    }

    ~Floor()
    {
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteBuffers(1, &indexBuffer_);
        glDeleteTextures(1, &texture_);
        glDeleteProgram(program_);
    }

    void draw(uint32_t frame)
    {
        const double toClipX = 2.0 / SpriteLayout::CANVAS_WIDTH, toClipY = 2.0 / SpriteLayout::CANVAS_HEIGHT;
        const double half = SpriteLayout::SIZE / 2.0;
        const double frameU = double(SpriteLayout::SIZE) / (SpriteLayout::SIZE * SpriteLayout::FRAMES);
        float* v = vertices_.data();
        for (int i = 0; i < count_; ++i) {
            const double theta = SpriteLayout::angleOf(i, frame) * M_PI / 180;
            const double cosine = std::cos(theta), sine = std::sin(theta);
            const double cx = SpriteLayout::xOf(i) + half, cy = SpriteLayout::yOf(i) + half;
            const double u0 = SpriteLayout::frameOf(i, frame) * frameU;
            const double v0 = double(SpriteLayout::textureOf(i, count_, order_)) / SpriteLayout::TEXTURES;
            const double alpha = SpriteLayout::alphaOf(i);
            const uint32_t tint = SpriteLayout::tintOf(i);
            const float r = float((tint >> 16 & 0xFF) / 255.0 * alpha), g = float((tint >> 8 & 0xFF) / 255.0 * alpha),
                        b = float((tint & 0xFF) / 255.0 * alpha), a = float(alpha);
            for (int corner = 0; corner < 4; ++corner) {
                const double dx = corner & 1 ? half : -half, dy = corner & 2 ? half : -half;
                const double x = cx + dx * cosine - dy * sine, y = cy + dx * sine + dy * cosine;
                *v++ = float(x * toClipX - 1);
                *v++ = float(1 - y * toClipY);
                *v++ = float(u0 + (corner & 1 ? frameU : 0));
                *v++ = float(v0 + (corner & 2 ? 1.0 / SpriteLayout::TEXTURES : 0));
                *v++ = r;
                *v++ = g;
                *v++ = b;
                *v++ = a;
            }
        }
        glUseProgram(program_);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices_.size() * 4), vertices_.data());
        const GLsizei stride = 8 * sizeof(float);
        glEnableVertexAttribArray(GLuint(aPos_));
        glEnableVertexAttribArray(GLuint(aUv_));
        glEnableVertexAttribArray(GLuint(aRgba_));
        glVertexAttribPointer(GLuint(aPos_), 2, GL_FLOAT, GL_FALSE, stride, nullptr);
        glVertexAttribPointer(GLuint(aUv_), 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(2 * 4));
        glVertexAttribPointer(GLuint(aRgba_), 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(4 * 4));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glDrawElements(GL_TRIANGLES, count_ * 6, GL_UNSIGNED_SHORT, nullptr);
        glDisableVertexAttribArray(GLuint(aPos_));
        glDisableVertexAttribArray(GLuint(aUv_));
        glDisableVertexAttribArray(GLuint(aRgba_));
    }

private:
    int count_;
    SpriteOrder order_;
    std::vector<float> vertices_;
    GLuint program_ = 0;
    GLint aPos_ = -1, aUv_ = -1, aRgba_ = -1;
    GLuint texture_ = 0;
    GLuint indexBuffer_ = 0, vertexBuffer_ = 0;
};

void FloorOffscreenGl(benchmark::State& state)
{
    quiet();
    auto runtime = offscreen();
    // The engine's back buffer and present, so that both end their frames alike.
    plat::GpuContext& gpu = *runtime->gpu();
    gpu.configureBackBuffer(SpriteLayout::CANVAS_WIDTH, SpriteLayout::CANVAS_HEIGHT);
    Floor floor(int(state.range(0)), orderOf(state));
    uint32_t frame = 0;
    auto one = [&] {
        gpu.clear(0, 0, 0, 0);
        floor.draw(frame++);
        gpu.present();
        glFinish();
    };
    for (int i = 0; i < WARM_UP_FRAMES; ++i)
        one();
    for (auto _ : state)
        one();
}

// ---- the ratios ----

// Keeps the seconds per frame of every run while the console shows them; with repetitions, the
// median of them.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const std::string name = run.run_name.function_name + "/" + run.run_name.args;
            if (run.error_occurred || run.iterations <= 0)
                continue;
            if (run.run_type == Run::RT_Iteration)
                seconds_[name].push_back(run.real_accumulated_time / double(run.iterations));
            else if (run.aggregate_name == "median")
                medians_[name] = run.real_accumulated_time / double(run.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // 0 when the run did not happen.
    double median(const std::string& name) const
    {
        if (const auto it = medians_.find(name); it != medians_.end())
            return it->second;
        const auto it = seconds_.find(name);
        if (it == seconds_.end() || it->second.empty())
            return 0;
        std::vector<double> values = it->second;
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    }

private:
    std::map<std::string, std::vector<double>> seconds_;
    std::map<std::string, double> medians_;
};

} // namespace

// Registered size by size and order by order, so that the engine and its floor run next to each other.
#define STRELL_SCENE_RUNS(sprites, order)                                                                  \
    BENCHMARK(EngineOffscreenGl)->Args({sprites, order})->Unit(benchmark::kMillisecond)->UseRealTime();        \
    BENCHMARK(FloorOffscreenGl)->Args({sprites, order})->Unit(benchmark::kMillisecond)->UseRealTime();         \
    BENCHMARK(EngineUnbatchedOffscreenGl)->Args({sprites, order})->Unit(benchmark::kMillisecond)->UseRealTime();
STRELL_SCENE_RUNS(1000, 0)
STRELL_SCENE_RUNS(1000, 1)
STRELL_SCENE_RUNS(3000, 0)
STRELL_SCENE_RUNS(3000, 1)
BENCHMARK(EngineRecording)->Args({1000, 0})->Args({1000, 1})->Args({3000, 0})->Args({3000, 1})->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Side by side: the engine in both orders against the floor of the same quads.
    std::printf("\n%-8s %-7s %12s %12s %14s %13s %16s %8s\n", "sprites", "order", "engine ms", "floor ms",
        "unbatched ms", "engine/floor", "unbatched/floor", "target");
    for (const char* sprites : {"1000", "3000"})
        for (const char* order : {"0", "1"}) {
            const std::string args = std::string(sprites) + "/" + order;
            const double engine = reporter.median("EngineOffscreenGl/" + args);
            const double floor = reporter.median("FloorOffscreenGl/" + args);
            const double unbatched = reporter.median("EngineUnbatchedOffscreenGl/" + args);
            if (engine <= 0 || floor <= 0)
                continue;
            std::printf("%-8s %-7s %12.3f %12.3f %14.3f %13.2f %16.2f %8s\n", sprites, order[0] == '0' ? "runs" : "mixed",
                engine * 1e3, floor * 1e3, unbatched * 1e3, engine / floor, unbatched > 0 ? unbatched / floor : 0.0,
                engine / floor <= 1.3 ? "met" : "missed");
        }
    std::printf("(target: engine/floor at most 1.30 in both orders)\n");
    benchmark::Shutdown();
    return 0;
}

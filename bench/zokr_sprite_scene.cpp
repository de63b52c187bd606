// The sprite scene (SpriteScene.h) at 1,000 and 3,000 sprites. On the offscreen GL context: the
// engine's whole frame (update, draw, present), with its batches and without them, and beside it
// the floor, plain GLES calls that compute the same quads on the CPU, upload them once and draw
// them with one draw per texture run. On a recording GPU: the engine's own cost alone. After
// the runs the engine / floor ratio of each size is printed; draws and heap allocations per frame
// are counters of the engine's runs. On a machine that others use as well, run it with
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

void runEngine(benchmark::State& state, plat::AppRuntime& runtime, bool gl, bool batched)
{
    const int count = int(state.range(0));
    zokr::ZoOptions options;
    std::shared_ptr<strellbench::SpriteScene> scene;
    options.width = SpriteLayout::CANVAS_WIDTH;
    options.height = SpriteLayout::CANVAS_HEIGHT;
    options.initialState = [&] { return scene; };
    options.create = [&] { scene = strellbench::SpriteScene::make(count); };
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
    explicit Floor(int sprites)
        : count_(sprites)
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

        glGenTextures(SpriteLayout::TEXTURES, textures_);
        for (int t = 0; t < SpriteLayout::TEXTURES; ++t) {
            const plat::Bitmap picture = SpriteLayout::picture(t);
            glBindTexture(GL_TEXTURE_2D, textures_[t]);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, picture.width(), picture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                picture.premultiplied().data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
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
        glDeleteTextures(SpriteLayout::TEXTURES, textures_);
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
                *v++ = corner & 2 ? 1.f : 0.f;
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
        for (int t = 0, first = 0; t < SpriteLayout::TEXTURES; ++t) {
            int end = first;
            while (end < count_ && SpriteLayout::textureOf(end, count_) == t)
                ++end;
            if (end > first) {
                glBindTexture(GL_TEXTURE_2D, textures_[t]);
                glDrawElements(GL_TRIANGLES, (end - first) * 6, GL_UNSIGNED_SHORT,
                    reinterpret_cast<const void*>(size_t(first) * 6 * 2));
            }
            first = end;
        }
        glDisableVertexAttribArray(GLuint(aPos_));
        glDisableVertexAttribArray(GLuint(aUv_));
        glDisableVertexAttribArray(GLuint(aRgba_));
    }

private:
    int count_;
    std::vector<float> vertices_;
    GLuint program_ = 0;
    GLint aPos_ = -1, aUv_ = -1, aRgba_ = -1;
    GLuint textures_[SpriteLayout::TEXTURES] = {};
    GLuint indexBuffer_ = 0, vertexBuffer_ = 0;
};

void FloorOffscreenGl(benchmark::State& state)
{
    quiet();
    auto runtime = offscreen();
    // The engine's back buffer and present, so that both end their frames alike.
    plat::GpuContext& gpu = *runtime->gpu();
    gpu.configureBackBuffer(SpriteLayout::CANVAS_WIDTH, SpriteLayout::CANVAS_HEIGHT);
    Floor floor(int(state.range(0)));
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

// Registered size by size, so that the engine and its floor run next to each other.
BENCHMARK(EngineOffscreenGl)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FloorOffscreenGl)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(EngineUnbatchedOffscreenGl)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(EngineOffscreenGl)->Arg(3000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FloorOffscreenGl)->Arg(3000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(EngineUnbatchedOffscreenGl)->Arg(3000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(EngineRecording)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* sprites : {"1000", "3000"}) {
        const double engine = reporter.median(std::string("EngineOffscreenGl/") + sprites);
        const double floor = reporter.median(std::string("FloorOffscreenGl/") + sprites);
        const double unbatched = reporter.median(std::string("EngineUnbatchedOffscreenGl/") + sprites);
        if (engine > 0 && floor > 0)
            std::printf("engine / floor at %s sprites: %.2f (engine %.3f ms, floor %.3f ms)\n", sprites, engine / floor,
                engine * 1e3, floor * 1e3);
        if (unbatched > 0 && floor > 0)
            std::printf("unbatched engine / floor at %s sprites: %.2f\n", sprites, unbatched / floor);
    }
    benchmark::Shutdown();
    return 0;
}

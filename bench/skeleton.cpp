// Twenty armatures of 30 bones and 30 slots playing at once: the CPU time of one frame's
// animation step (the world clock) and of turning the display list into batches (on a GPU context
// that only counts), and beside them a whole frame on the offscreen GL context.
#include "platform/app/sdl/SdlAppRuntime.h"
#include "platform/displaylist/DisplayList.h"
#include "platform/skeleton/SkeletonFactory.h"
#include "platform/skeleton/SkeletonFile.h"
#include "platform/skeleton/WorldClock.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

using namespace plat;

namespace {

constexpr int ARMATURES = 20;
constexpr int BONES = 30;

std::vector<uint8_t> robotFile()
{
    SkeletonData data;
    for (int i = 0; i < 4; ++i)
        data.regions.push_back({"part" + std::to_string(i), i * 16, 0, 16, 16, 8, 8});
    SkeletonArmatureData a;
    a.name = "robot";
    a.bones.push_back({"root", -1, {}});
    // A tree three levels deep: limbs off the root, joints off the limbs.
    for (int i = 1; i < BONES; ++i)
        a.bones.push_back({"bone" + std::to_string(i), i < 6 ? 0 : 1 + (i % 5), {float(i % 7) * 3, float(i % 5) * 4, 0.1f * float(i), 1, 1}});
    for (int i = 0; i < BONES; ++i) {
        SkeletonSlotData slot;
        slot.name = "slot" + std::to_string(i);
        slot.bone = i;
        slot.displays = {{i % 4, {}}, {(i + 1) % 4, {}}};
        a.slots.push_back(slot);
    }
    for (const char* label : {"idle", "shoot"}) {
        SkeletonAnimationData anim;
        anim.name = label;
        anim.duration = 1.2f;
        anim.playTimes = 0;
        for (int b = 0; b < BONES; ++b) {
            SkeletonBoneTimeline line;
            line.bone = b;
            for (int k = 0; k < 5; ++k) {
                SkeletonBoneKey key;
                key.time = 0.3f * float(k);
                key.offset.x = float((b + k) % 3);
                key.offset.rotation = 0.05f * float(k % 3);
                key.offset.scaleX = 1 + 0.01f * float(k);
                key.ease = k % 2 ? SkeletonEase::InOut : SkeletonEase::Linear;
                line.keys.push_back(key);
            }
            anim.boneTimelines.push_back(line);
        }
        for (int s = 0; s < BONES; s += 3) {
            SkeletonSlotTimeline line;
            line.slot = s;
            line.keys = {{0, 0, 0xFFFFFF, 1, SkeletonEase::Linear}, {0.6f, 1, 0xFF8080, 0.8f, SkeletonEase::Step},
                         {1.2f, 0, 0xFFFFFF, 1, SkeletonEase::Linear}};
            anim.slotTimelines.push_back(line);
        }
        a.animations.push_back(anim);
    }
    data.armatures.push_back(a);
    return SkeletonFile::write(Bitmap(64, 16, 0xFF808080), data);
}

struct Scene {
    SkeletonFactory factory;
    std::vector<std::shared_ptr<Armature>> armatures;
    WorldClock clock;

    explicit Scene(DisplayContainer* stage)
    {
        factory.parse(robotFile());
        for (int i = 0; i < ARMATURES; ++i) {
            auto armature = factory.buildArmature();
            armature->animation()->gotoAndPlay(i % 2 ? "idle" : "shoot");
            armature->display()->setPosition(float(60 + (i % 5) * 200), float(120 + (i / 5) * 130));
            if (stage)
                stage->addChild(armature->display());
            clock.add(armature);
            armatures.push_back(armature);
        }
    }
};

// A GPU context that accepts everything and draws nothing, so only the list's own work is timed.
class CountingGpu : public GpuContext {
public:
    void configureBackBuffer(int w, int h) override { width_ = w, height_ = h; }
    int backBufferWidth() const override { return width_; }
    int backBufferHeight() const override { return height_; }
    void setPresentOffset(int, int) override {}
    void clear(float, float, float, float) override { draws_ = 0; }
    GpuTexture createTexture(int, int) override { return GpuTexture{next_++}; }
    void uploadTexture(GpuTexture, const uint8_t*, int, int) override {}
    void deleteTexture(GpuTexture) override {}
    GpuTexture createRenderTarget(int, int) override { return GpuTexture{next_++}; }
    void setRenderTarget(std::optional<GpuTexture>) override {}
    GpuBuffer createVertexBuffer(std::span<const float>) override { return GpuBuffer{next_++}; }
    void updateVertexBuffer(GpuBuffer, std::span<const float> data) override { benchmark::DoNotOptimize(data.data()); }
    GpuBuffer createIndexBuffer(std::span<const uint16_t>) override { return GpuBuffer{next_++}; }
    GpuBuffer createIndexBuffer32(std::span<const uint32_t>) override { return GpuBuffer{next_++}; }
    void updateIndexBuffer(GpuBuffer, std::span<const uint16_t>) override {}
    void deleteBuffer(GpuBuffer) override {}
    GpuProgram createProgram(const std::string&, const std::string&) override { return GpuProgram{next_++}; }
    void deleteProgram(GpuProgram) override {}
    int attributeLocation(GpuProgram, const std::string&) override { return 0; }
    int uniformLocation(GpuProgram, const std::string&) override { return 0; }
    void useProgram(GpuProgram) override {}
    void setUniformMatrix4(int, const float*) override {}
    void setUniform4(int, const float*) override {}
    void setUniform1i(int, int) override {}
    void bindTexture(int, GpuTexture, TextureFilter) override {}
    void setVertexLayout(GpuBuffer, int, std::span<const VertexAttribute>) override {}
    void setBlend(BlendFactor, BlendFactor) override {}
    void setScissor(std::optional<ScissorRect>) override {}
    void drawTriangles(GpuBuffer, int, int, IndexWidth) override { ++draws_; }
    std::vector<uint8_t> readBackBuffer() override { return {}; }
    void present() override {}
    std::string driverInfo() const override { return "counting"; }
    uint32_t drawCallsThisFrame() const override { return draws_; }
    void setContextRestoredListener(std::function<void()>) override {}
    void simulateContextLoss() override {}
    uint32_t generation() const override { return 1; }

private:
    int width_ = 1136, height_ = 640;
    uint32_t next_ = 1, draws_ = 0;
};

void BM_AnimationStep(benchmark::State& state)
{
    Scene scene(nullptr);
    for (auto _ : state)
        scene.clock.advanceTime(1.0 / 60);
    state.counters["armatures"] = ARMATURES;
    state.counters["bones"] = BONES;
}
BENCHMARK(BM_AnimationStep)->Unit(benchmark::kMicrosecond);

void BM_AnimationStepAndBatching(benchmark::State& state)
{
    CountingGpu gpu;
    DisplayList list(gpu, 1136, 640);
    Scene scene(list.stage().get());
    for (auto _ : state) {
        scene.clock.advanceTime(1.0 / 60);
        list.render();
    }
    state.counters["draws"] = list.lastDrawCalls();
}
BENCHMARK(BM_AnimationStepAndBatching)->Unit(benchmark::kMicrosecond);

void BM_WholeFrameOffscreenGl(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SdlAppRuntime::Options options;
    options.headless = true;
    SdlAppRuntime runtime(options);
    GpuContext& gpu = *runtime.gpu();
    gpu.configureBackBuffer(1136, 640);
    DisplayList list(gpu, 1136, 640);
    Scene scene(list.stage().get());
    for (auto _ : state) {
        gpu.clear(0, 0, 0, 1);
        scene.clock.advanceTime(1.0 / 60);
        list.render();
        gpu.readBackBuffer(); // waits for the rasteriser to finish the frame
    }
    state.counters["draws"] = list.lastDrawCalls();
}
BENCHMARK(BM_WholeFrameOffscreenGl)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// Twenty armatures of 30 bones and 30 slots playing at once: the CPU time of one frame's
// animation step (the world clock) and of turning the display list into batches (on the recording GPU
// context), and beside them a whole frame on the offscreen GL context; and reading one such file.
#include "platform/app/CanvasSize.h"
#include "platform/app/sdl/SdlAppRuntime.h"
#include "platform/displaylist/DisplayList.h"
#include "platform/gpu/recording/RecordingGpuContext.h"
#include "platform/skeleton/SkeletonFactory.h"
#include "platform/skeleton/SkeletonFile.h"
#include "platform/skeleton/WorldClock.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

using namespace plat;

namespace {

// One step moves 20 × 30 = 600 bones. BONES is also the number of slots, as robotFile gives every
// bone one slot.
constexpr int ARMATURES = 20;
constexpr int BONES = 30;

// Builds the skeleton in memory and returns it as file bytes, so the benchmarks need no packaged
// file and go through the same parser as a real one.
std::vector<uint8_t> robotFile()
{
    SkeletonData data;
    // Four regions of 16 by 16 side by side; the last begins at 48 and ends at 64, the width of
    // the bitmap written below. More regions need a wider bitmap.
    for (int i = 0; i < 4; ++i)
        data.regions.push_back({"part" + std::to_string(i), i * 16, 0, 16, 16, 8, 8});
    SkeletonArmatureData a;
    a.name = "robot";
    // The root has to be bone 0, because the others name their parent by index. Bones 1 to 5 hang
    // on it, and a later one on 1 + i % 5: bone 7 on bone 3. A parent thus stands before its
    // children in the list.
    a.bones.push_back({"root", -1, {}});
    // A tree three levels deep: limbs off the root, joints off the limbs.
    for (int i = 1; i < BONES; ++i)
        a.bones.push_back({"bone" + std::to_string(i), i < 6 ? 0 : 1 + (i % 5), {float(i % 7) * 3, float(i % 5) * 4, 0.1f * float(i), 1, 1}});
    for (int i = 0; i < BONES; ++i) {
        SkeletonSlotData slot;
        slot.name = "slot" + std::to_string(i);
        slot.bone = i;
        // Two pictures per slot, wrapping round the four regions: slot 3 has regions 3 and 0.
        slot.displays = {{i % 4, {}}, {(i + 1) % 4, {}}};
        a.slots.push_back(slot);
    }
    // Both animations have the same content and differ only in name, so the armatures cost the
    // same whichever one they play.
    for (const char* label : {"idle", "shoot"}) {
        SkeletonAnimationData anim;
        anim.name = label;
        anim.duration = 1.2f;
        anim.playTimes = 0;
        for (int b = 0; b < BONES; ++b) {
            SkeletonBoneTimeline line;
            line.bone = b;
            // Five keys 0.3 apart run from 0 to 1.2, the animation's duration; a change to one
            // needs a change to the other. The shift by b keeps neighbouring bones from moving
            // alike, and keys 1 and 3 ease while the others are linear.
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
        // Every third slot, ten of the thirty, also changes over time. The middle key at 0.6
        // differs, and the last repeats the first so that the cycle closes without a jump.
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

// Twenty armatures built from one parsed file, all driven by one clock. The stage may be null, and
// then the armatures are animated without being part of any display list. The pointer is used only
// in the constructor.
struct Scene {
    SkeletonFactory factory;
    std::vector<std::shared_ptr<Armature>> armatures;
    WorldClock clock;

    explicit Scene(DisplayContainer* stage)
    {
        // The file must be parsed before the first buildArmature, which takes its data from the
        // factory.
        factory.parse(robotFile());
        for (int i = 0; i < ARMATURES; ++i) {
            auto armature = factory.buildArmature();
            armature->animation()->gotoAndPlay(i % 2 ? "idle" : "shoot");
            // Five columns 200 apart and four rows 130 apart: armature 7 stands at 460, 250.
            armature->display()->setPosition(float(60 + (i % 5) * 200), float(120 + (i / 5) * 130));
            if (stage)
                stage->addChild(armature->display());
            clock.add(armature);
            armatures.push_back(armature);
        }
    }
};

void BM_AnimationStep(benchmark::State& state)
{
    Scene scene(nullptr);
    // A fixed step instead of measured time keeps the animation's path the same on a slow and a
    // fast machine; 72 steps make one cycle of 1.2 s.
    for (auto _ : state)
        scene.clock.advanceTime(1.0 / 60);
    state.counters["armatures"] = ARMATURES;
    state.counters["bones"] = BONES;
}
BENCHMARK(BM_AnimationStep)->Unit(benchmark::kMicrosecond);

void BM_ParseSkeletonFile(benchmark::State& state)
{
    const std::vector<uint8_t> file = robotFile();
    for (auto _ : state) {
        // A new factory for every pass, so nothing parsed earlier can be reused. The time covers
        // parsing, building one armature and destroying both.
        SkeletonFactory factory;
        factory.parse(file);
        benchmark::DoNotOptimize(factory.buildArmature());
    }
    state.counters["bytes"] = double(file.size());
}
BENCHMARK(BM_ParseSkeletonFile)->Unit(benchmark::kMillisecond);

void BM_AnimationStepAndBatching(benchmark::State& state)
{
    // The order of these locals matters: the list refers to the context and the scene's displays
    // hang on the list's stage, so they are destroyed in reverse, scene first and context last.
    RecordingGpuContext gpu;
    gpu.configureBackBuffer(plat::CanvasSize::width, plat::CanvasSize::height);
    DisplayList list(gpu, plat::CanvasSize::width, plat::CanvasSize::height);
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
    // Must be set before the runtime starts SDL's video. The final 0 leaves a driver already
    // chosen in the environment in place.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SdlAppRuntime::Options options;
    options.headless = true;
    SdlAppRuntime runtime(options);
    GpuContext& gpu = *runtime.gpu();
    gpu.configureBackBuffer(plat::CanvasSize::width, plat::CanvasSize::height);
    DisplayList list(gpu, plat::CanvasSize::width, plat::CanvasSize::height);
    Scene scene(list.stage().get());
    for (auto _ : state) {
        gpu.clear(0, 0, 0, 1);
        scene.clock.advanceTime(1.0 / 60);
        list.render();
        gpu.readBackBuffer(); // waits for the rasteriser to finish the frame
    }
    // Read after the loop, so it is the count of the last frame rendered, not a sum or a mean.
    state.counters["draws"] = list.lastDrawCalls();
}
BENCHMARK(BM_WholeFrameOffscreenGl)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

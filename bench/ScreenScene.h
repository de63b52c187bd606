// A screen of the game measured on the CPU: the engine on a manual clock over a recording GPU, one
// player, and the screen loaded, put on top and left to settle. Its pictures come either from the
// build's packaged files with the sample game's settings, as the program reads them, or from no
// file at all, every built-in picture one solid box, for widgets that need nothing else. Each
// benchmark installs the UI ports its screen reads between the constructor and start().
#pragma once

#include "tav/common/RsrcManager.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ByteBuffer.h"
#include "tav/data/compati/CompatibleDataIO.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/UserData.h"
#include "tav/ports/CommonUICardArt.h"
#include "tav/ports/GameRsrcData.h"
#include "tav/ports/MessageDialogRsrcShell.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/ZoLogger.h"
#include "zokr/ZoState.h"
#include "zokr/render/ZoCache.h"

#include "platform/app/CanvasSize.h"
#include "platform/app/scripted/ScriptedAppRuntime.h"
#include "platform/bitmap/Bitmap.h"
#include "platform/clock/manual/ManualClock.h"
#include "platform/gpu/recording/RecordingGpuContext.h"
#include "platform/store/FileBytes.h"
#include "platform/store/PackagedFiles.h"

#include "support/ProcessScope.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace strellbench {

// The sample game's settings file as the build packages it.
inline std::shared_ptr<tav::GameDef> sampleGame()
{
    tav::ByteBuffer buffer(plat::FileBytes::read(std::filesystem::path(STRELL_RSRC_DIR) / "setting" / "0.dat"));
    return tav::CompatibleDataIO::read(buffer).recordAs<tav::GameDef>();
}

// Every built-in picture the same solid box; nothing else is read.
struct SolidPictures : tav::PackagedUiAssets {
    explicit SolidPictures(plat::Bitmap box)
        : box(std::move(box))
    {
    }
    std::optional<plat::Bitmap> readBuiltIn(const std::string&) override { return box; }
    plat::Bitmap box;
};

class ScreenScene {
public:
    // frameMs: the game-clock step of one frame at the screen's frame rate. The pictures are the
    // packaged files', and the settings the sample game's.
    explicit ScreenScene(uint32_t frameMs)
        : ScreenScene(frameMs, std::nullopt)
    {
    }
    // No packaged file and no settings: every built-in picture is `solid`.
    ScreenScene(uint32_t frameMs, plat::Bitmap solid)
        : ScreenScene(frameMs, std::optional<plat::Bitmap>(std::move(solid)))
    {
    }
    ScreenScene(const ScreenScene&) = delete;
    ScreenScene& operator=(const ScreenScene&) = delete;
    ~ScreenScene()
    {
        screen_.reset();
        blank_.reset();
        // Every process-wide service back as a fresh process has it, as after a test.
        strelltest::ProcessScope::resetAll();
    }

    // The engine running on an empty state, with the player logged in when one is given.
    void start(std::shared_ptr<tav::UserData> player = nullptr)
    {
        if (player)
            tav::UserDataWrapper::init(std::move(player));
        zokr::ZoOptions options;
        options.width = plat::CanvasSize::width;
        options.height = plat::CanvasSize::height;
        options.initialState = [this] { return blank_; };
        zokr::Zo::start(runtime_, options);
        if (packaged_)
            tav::CommonUIDesc::init();
    }

    // Runs frames until the screen has loaded (loadFrames at most), puts it on top and runs
    // settleFrames more; true when it is the state on top.
    bool show(std::shared_ptr<zokr::ZoState> screen, int loadFrames, int settleFrames)
    {
        screen_ = std::move(screen);
        for (int i = 0; i < loadFrames && !screen_->isLoaded(); ++i)
            frame();
        zokr::Zo::switchState(screen_);
        for (int i = 0; i < settleFrames; ++i)
            frame();
        return zokr::Zo::state() == screen_;
    }

    void frame()
    {
        clock_.advance(frameMs_);
        zokr::Zo::frame();
    }

    // The measured loop: one frame an iteration; answers the pictures uploaded per frame.
    double runFrames(benchmark::State& state)
    {
        size_t frames = 0;
        uint32_t uploads = 0;
        for (auto _ : state) {
            const uint32_t before = gpu_.uploads();
            frame();
            uploads += gpu_.uploads() - before;
            ++frames;
        }
        return frames == 0 ? 0.0 : double(uploads) / double(frames);
    }

    // The empty state the engine starts on, for widgets measured without a screen of their own.
    const std::shared_ptr<zokr::ZoState>& blank() const { return blank_; }
    const plat::RecordingGpuContext& gpu() const { return gpu_; }
    const plat::ManualClock& clock() const { return clock_; }

private:
    ScreenScene(uint32_t frameMs, std::optional<plat::Bitmap> solid)
        : frameMs_(frameMs)
        , packaged_(!solid)
    {
        zokr::Zo::resetForTests();
        zokr::ZoCache::resetForTests();
        zokr::ZoLogger::setDebugLogSink([](const std::string&) {});
        if (solid) {
            tav::UiPorts::assets = std::make_shared<SolidPictures>(std::move(*solid));
            return;
        }
        plat::PackagedFiles::setRootForTests(std::filesystem::path(STRELL_RSRC_DIR).parent_path());
        tav::RsrcManager::install({std::make_shared<tav::GameRsrcData>(), std::make_shared<tav::MessageDialogRsrcShell>(),
                                   std::make_shared<tav::CommonUICardArt>()});
        tav::GameSetting::def = sampleGame();
    }

    uint32_t frameMs_;
    bool packaged_;
    plat::ManualClock clock_;
    plat::RecordingGpuContext gpu_;
    plat::ScriptedAppRuntime runtime_{clock_, &gpu_};
    std::shared_ptr<zokr::ZoState> blank_ = std::make_shared<zokr::ZoState>();
    std::shared_ptr<zokr::ZoState> screen_;
};

} // namespace strellbench

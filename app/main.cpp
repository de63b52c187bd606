// The desktop entry: reads the command line, opens the window (or runs headless), and drives frames.
#include "tav/InitState.h"
#include "tav/Main.h"
#include "play/ScriptPlayer.h"
#include "zokr/Zo.h"
#include "zokr/ZoDrawSwitch.h"
#include "zokr/util/ZoNumber.h"

#include "platform/app/CanvasSize.h"
#include "platform/app/sdl/SdlAppRuntime.h"
#include "platform/bitmap/PngCodec.h"
#include "platform/config/Config.h"
#include "platform/gpu/GpuContext.h"
#include "platform/native/desktop/DesktopFakeStore.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/Stores.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

namespace {

constexpr int ANOTHER_CLIENT_RUNNING = 3;

struct Options {
    bool headless = false;
    std::optional<long> frames;
    std::string screenshot;
    // Ends the run once the start-up has asked for the title screen.
    bool untilTitle = false;
    int width = plat::CanvasSize::width;
    int height = plat::CanvasSize::height;
    std::string config;
    // The scripted play: the script, the part after its restarts, where its screenshots go.
    std::string script;
    size_t scriptPart = 0;
    std::string shots = "play";
    // The stand-in the play runs against: its plain listener and its state file.
    std::string standin;
    std::string standinState;
    // The desktop's store is the fake store of plays and tests.
    bool fakeStore = false;
};

[[noreturn]] void usage(const std::string& problem)
{
    std::cerr << "strellvane: " << problem << "\n"
              << "usage: strellvane [--config FILE] [--headless] [--frames N] [--screenshot FILE.png] [--size WxH] [--until-title]\n"
              << "                  [--fake-store]\n"
              << "       strellvane [--config FILE] --script FILE.play [--script-part N] [--shots DIR]\n"
              << "                  [--standin http://ADDR:PORT --standin-state FILE] [--fake-store]\n";
    std::exit(2);
}

Options parse(int argc, char** argv)
{
    Options options;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    options.headless = !(display && *display) && !(wayland && *wayland);
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                usage(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--config") {
            options.config = value();
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames") {
            char* end = nullptr;
            std::string text = value();
            long n = std::strtol(text.c_str(), &end, 10);
            if (*end || n < 1)
                usage("--frames needs a positive number");
            options.frames = n;
        } else if (arg == "--fake-store") {
            options.fakeStore = true;
        } else if (arg == "--until-title") {
            options.untilTitle = true;
        } else if (arg == "--script") {
            options.script = value();
        } else if (arg == "--script-part") {
            char* end = nullptr;
            std::string text = value();
            long n = std::strtol(text.c_str(), &end, 10);
            if (*end || n < 0)
                usage("--script-part needs a number from 0");
            options.scriptPart = size_t(n);
        } else if (arg == "--shots") {
            options.shots = value();
        } else if (arg == "--standin") {
            options.standin = value();
        } else if (arg == "--standin-state") {
            options.standinState = value();
        } else if (arg == "--screenshot") {
            options.screenshot = value();
        } else if (arg == "--size") {
            std::string text = value();
            if (std::sscanf(text.c_str(), "%dx%d", &options.width, &options.height) != 2 || options.width < 1 ||
                options.height < 1)
                usage("--size needs WIDTHxHEIGHT");
        } else {
            usage("unknown option " + arg);
        }
    }
    return options;
}

} // namespace

int run(int argc, char** argv)
{
    const Options options = parse(argc, argv);
    try {
        // The file on the command line, else the one STRELL_CONFIG names; without either every
        // setting keeps its built-in default.
        if (!options.config.empty())
            plat::Config::instance().loadFile(options.config);
        else
            plat::Config::instance().loadFromEnvironment();
        if (options.fakeStore)
            plat::Config::instance().set(plat::DesktopFakeStore::CONFIG_ENABLED, true);
        // Held until the process ends: a second client on this folder would overwrite the
        // stores of the first.
        const auto lock = plat::DataFolderLock::acquire(plat::Stores::dataDirectory());
        if (!lock) {
            std::cerr << "strellvane: another client is running on the data folder " << plat::Stores::dataDirectory().string()
                      << "; ending\n";
            return ANOTHER_CLIENT_RUNNING;
        }
        if (!options.script.empty())
            return play::ScriptPlayer::run(
                {options.script, options.shots, options.scriptPart, options.standin, options.standinState});
        plat::SdlAppRuntime::Options runtimeOptions;
        runtimeOptions.width = options.width;
        runtimeOptions.height = options.height;
        runtimeOptions.headless = options.headless;
        plat::SdlAppRuntime runtime(runtimeOptions);
        if (options.headless && !options.frames && !options.untilTitle)
            std::cerr << "strellvane: running headless, without a window, until it is stopped: end it with Ctrl+C "
                         "(or SIGTERM), or give --frames N or --until-title\n";

        tav::Main::start(runtime);
        // Nobody sees the frames of a headless run: they are drawn only for its screenshot, the
        // frame after the one that decided the run ends.
        const bool drawEveryFrame = !options.headless || (options.frames && *options.frames <= 1);
        zokr::ZoDrawSwitch::drawsFrames = drawEveryFrame;

        uint64_t seen = 0;
        bool ending = false;
        while (tav::Main::pumpEvent()) {
            if (tav::Main::frameCount() == seen)
                continue;
            seen = tav::Main::frameCount();
            const bool ends = (options.frames && long(seen) >= *options.frames)
                || (options.untilTitle && tav::InitState::titleRequested());
            if (ends && !zokr::ZoDrawSwitch::drawsFrames && !options.screenshot.empty()) {
                zokr::ZoDrawSwitch::drawsFrames = true;
                ending = true;
                continue;
            }
            const bool lastFrame = ends || ending;
            if (lastFrame && !options.screenshot.empty() && zokr::Zo::context()) {
                plat::GpuContext& gpu = *zokr::Zo::context();
                const int backWidth = zokr::ZoNumber::toInt32(tav::Main::FIXED_WIDTH * zokr::Zo::zoom());
                const int backHeight = zokr::ZoNumber::toInt32(tav::Main::FIXED_HEIGHT * zokr::Zo::zoom());
                plat::Bitmap shot(backWidth, backHeight);
                shot.pixels() = gpu.readBackBuffer();
                if (shot.width() != tav::Main::FIXED_WIDTH)
                    shot = shot.scaled(tav::Main::FIXED_WIDTH, tav::Main::FIXED_HEIGHT);
                plat::PngCodec::writeFile(options.screenshot, shot);
            }
            if (lastFrame)
                break;
        }
    } catch (const std::exception& error) {
        std::cerr << "strellvane: " << error.what() << "\n";
        return 1;
    }
    return 0;
}

int main(int argc, char** argv)
{
    const int status = run(argc, argv);
    // The process-wide services hold one another in statics of many units, whose destruction order
    // is not defined; whatever must outlast the run (the stores, the settings cache) was written
    // when it was saved, so the process ends without tearing them down.
    std::fflush(nullptr);
    std::cout.flush();
    std::cerr.flush();
    std::_Exit(status);
}

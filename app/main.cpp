// The desktop entry: reads the command line, opens the window (or runs headless), and drives frames.
#include "platform/app/sdl/SdlAppRuntime.h"
#include "platform/bitmap/PngCodec.h"
#include "platform/config/Config.h"
#include "platform/gpu/GpuContext.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

namespace {

struct Options {
    bool headless = false;
    std::optional<long> frames;
    std::string screenshot;
    int width = 1136;
    int height = 640;
    std::string config;
};

[[noreturn]] void usage(const std::string& problem)
{
    std::cerr << "strellvane: " << problem << "\n"
              << "usage: strellvane [--config FILE] [--headless] [--frames N] [--screenshot FILE.png] [--size WxH]\n";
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

int main(int argc, char** argv)
{
    const Options options = parse(argc, argv);
    constexpr int FIXED_WIDTH = 1136, FIXED_HEIGHT = 640;
    try {
        // The file on the command line, else the one STRELL_CONFIG names; without either every
        // setting keeps its built-in default.
        if (!options.config.empty())
            plat::Config::instance().loadFile(options.config);
        else
            plat::Config::instance().loadFromEnvironment();
        plat::SdlAppRuntime::Options runtimeOptions;
        runtimeOptions.width = options.width;
        runtimeOptions.height = options.height;
        runtimeOptions.headless = options.headless;
        plat::SdlAppRuntime runtime(runtimeOptions);
        plat::GpuContext& gpu = *runtime.gpu();

        const plat::ScreenSize screen = runtime.screen();
        const double zoom = std::min(double(screen.width) / FIXED_WIDTH, double(screen.height) / FIXED_HEIGHT);
        const int backWidth = int(FIXED_WIDTH * zoom), backHeight = int(FIXED_HEIGHT * zoom);
        gpu.configureBackBuffer(backWidth, backHeight);
        gpu.setPresentOffset((screen.width - backWidth) / 2, (screen.height - backHeight) / 2);
        std::cerr << "canvas " << FIXED_WIDTH << "x" << FIXED_HEIGHT << " zoom " << zoom << " back buffer "
                  << backWidth << "x" << backHeight << " on " << gpu.driverInfo() << "\n";

        long frames = 0;
        for (;;) {
            plat::AppEvent event = runtime.waitEvent();
            if (event.type == plat::AppEventType::Quit)
                break;
            if (event.type != plat::AppEventType::Frame)
                continue;
            gpu.clear(0.05f, 0.07f, 0.12f, 1.0f);
            if (options.frames && frames + 1 == *options.frames && !options.screenshot.empty()) {
                plat::Bitmap shot(backWidth, backHeight);
                shot.pixels() = gpu.readBackBuffer();
                if (shot.width() != FIXED_WIDTH)
                    shot = shot.scaled(FIXED_WIDTH, FIXED_HEIGHT);
                plat::PngCodec::writeFile(options.screenshot, shot);
            }
            gpu.present();
            if (options.frames && ++frames >= *options.frames)
                break;
        }
    } catch (const std::exception& error) {
        std::cerr << "strellvane: " << error.what() << "\n";
        return 1;
    }
    return 0;
}

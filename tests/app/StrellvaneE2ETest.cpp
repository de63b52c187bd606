/*
 * Starts the built strellvane program through a shell and judges it from outside, by its status,
 * its printed text and the picture it writes. Both tests go through run(), which gives the child
 * fresh data and cache folders and waits for it to end. The screenshot goes to a separate folder,
 * so it can still be read afterwards.
 */
#include "platform/app/CanvasSize.h"
#include "platform/bitmap/PngCodec.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct Outcome {
    int status;
    std::string output;
};

// Data and cache folders of the run's own: the client holds its data folder while it runs.
Outcome run(const std::string& arguments)
{
    strelltest::TempDir dir;
    std::string command = "env XDG_DATA_HOME=" + (dir.path() / "data").string() + " XDG_CACHE_HOME="
        + (dir.path() / "cache").string() + " " + std::string(STRELL_BINARY_DIR) + "/strellvane " + arguments + " 2>&1";
    // Status -1 stays when popen fails, so that case never looks like a successful run.
    Outcome result{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe))
        result.output += buffer;
    // pclose waits for the child and returns a wait status, not the bare exit code; 0 still means
    // a normal exit with code 0.
    result.status = pclose(pipe);
    return result;
}

} // namespace

TEST(Strellvane, HeadlessRunWritesACanvasSizedScreenshot)
{
    struct Case {
        const char* size;
        const char* backBuffer;
    };
    const Case cases[] = {{"1136x640", "back buffer 1136x640"}, {"852x480", "back buffer 852x480"}};
    for (const Case& c : cases) {
        // A folder of the test's own: another run at the same time writes its own screenshot.
        const strelltest::TempDir dir;
        const std::filesystem::path shot = dir.path() / ("strell_shot_" + std::string(c.size) + ".png");
        Outcome result = run("--headless --frames 3 --size " + std::string(c.size) + " --screenshot " + shot.string());
        EXPECT_EQ(result.status, 0) << result.output;
        EXPECT_NE(result.output.find(c.backBuffer), std::string::npos) << result.output;
        plat::Bitmap picture = plat::PngCodec::readFile(shot.string());
        EXPECT_EQ(picture.width(), plat::CanvasSize::width);
        // The height stays 640 for the 852x480 back buffer too: the picture follows the canvas,
        // not the window.
        EXPECT_EQ(picture.height(), 640);
    }
}

TEST(Strellvane, RefusesUnknownOptions)
{
    Outcome result = run("--no-such-option");
    EXPECT_NE(result.status, 0);
    EXPECT_NE(result.output.find("usage"), std::string::npos);
}

// The client started as its own process, headless, against the stand-in server on a loopback
// /24 of the test's own, with private data and cache folders.
#include "support/StandinProcess.h"
#include "support/TempDir.h"
#include "support/TestCertificates.h"

#include "platform/app/CanvasSize.h"
#include "platform/bitmap/PngCodec.h"
#include "platform/store/Stores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

std::string randomPrefix()
{
    std::random_device device;
    std::uniform_int_distribution<int> octet(2, 250);
    return "127." + std::to_string(octet(device)) + "." + std::to_string(octet(device)) + ".";
}

// The status is the raw wait status from pclose, 0 only for a normal exit with code 0; other exit
// codes need the WEXITSTATUS macro. It stays -1 if the process could not be started.
struct Outcome {
    int status = -1;
    std::string output;
    bool logged(const std::string& fragment) const { return output.find(fragment) != std::string::npos; }
};

class StartupE2ETest : public ::testing::Test {
protected:
    StartupE2ETest()
        : prefix_(randomPrefix())
        , certs_(strelltest::TestCertificates::make(dir_.str(), {"localhost"},
                                                    {prefix_ + "101", prefix_ + "102", prefix_ + "103"}))
    {
        strelltest::StandinProcess::Options options;
        // The three hosts match the certificate's addresses and, through %03d, the host pattern
        // written to the client's configuration; the three places must change together.
        for (int host = 101; host <= 103; ++host) {
            options.https.push_back(prefix_ + std::to_string(host) + ":8443");
            options.http.push_back(prefix_ + std::to_string(host) + ":8080");
        }
        options.cert = certs_.certFile;
        options.key = certs_.keyFile;
        options.staticRoot = STRELL_STATIC_DIR;
        options.workDirectory = dir_.str();
        standin_ = std::make_unique<strelltest::StandinProcess>(options);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a test starts a client.
        std::ofstream(config()) << "{\"server.hostPattern\": \"" << prefix_ << "%03d\", \"http.caFile\": \""
                                << certs_.caFile << "\"}";
    }

    fs::path config() const { return dir_.path() / "client.json"; }
    fs::path dataDirectory() const { return dir_.path() / "data" / "strellvane"; }
    fs::path cacheDirectory() const { return dir_.path() / "cache" / "strellvane"; }

    // One start, bounded by its frame count: by default it ends once the title screen is asked for.
    std::string command(const std::string& run = "--until-title --frames 1800") const
    {
        // Both XDG folders lie in the test's own directory, so starts within one test share their
        // data and a new test begins with none. Standard error is joined to the output, as the
        // tests search both as one text.
        return "env XDG_DATA_HOME=" + (dir_.path() / "data").string() + " XDG_CACHE_HOME=" + (dir_.path() / "cache").string()
            + " SDL_AUDIODRIVER=dummy LANGUAGE=en_US " + std::string(STRELL_BINARY_DIR) + "/strellvane --headless " + run
            + " --config " + config().string() + " 2>&1";
    }
    Outcome start(const std::string& run = "--until-title --frames 1800")
    {
        Outcome result;
        FILE* pipe = popen(command(run).c_str(), "r");
        if (!pipe)
            return result;
        char buffer[1024];
        // The output is read to its end before pclose; a client facing a full pipe that nobody
        // reads would block and never exit.
        while (fgets(buffer, sizeof buffer, pipe))
            result.output += buffer;
        result.status = pclose(pipe);
        return result;
    }

    size_t staticRequests(const std::string& path) const
    {
        size_t count = 0;
        // Only requests answered with 200 count, and the path may be any part of the requested
        // one.
        for (const auto& request : standin_->requests("static"))
            if (request.value("path", "").find(path) != std::string::npos && request.value("status", 0) == 200)
                ++count;
        return count;
    }

    std::optional<std::string> storedUiid()
    {
        // Points this process's own stores at the client's folders, so the id is read as the
        // client left it on disk. Call it only between starts, when no client is using the folder.
        plat::Stores::resetForTests(dataDirectory(), cacheDirectory());
        auto store = plat::Stores::open("tav_uiid");
        const plat::StoreValue* value = store ? store->get("uiid") : nullptr;
        if (!value || !std::holds_alternative<std::string>(*value))
            return std::nullopt;
        return std::get<std::string>(*value);
    }

    strelltest::TempDir dir_;
    std::string prefix_;
    strelltest::TestCertificates certs_;
    std::unique_ptr<strelltest::StandinProcess> standin_;
};

TEST_F(StartupE2ETest, AColdStartDownloadsTheSettingsKeepsADeviceIdAndAsksForTheTitle)
{
    const Outcome first = start();
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_TRUE(first.logged("InitState: switching to TitleGameState")) << first.output;
    // No cached settings yet: the packaged file first, then the locale's file from the server.
    EXPECT_TRUE(first.logged("loadLocalGameSetting")) << first.output;
    EXPECT_GE(staticRequests("setting/setting.dat.0.ja.31"), 1u)
        << first.output;
    EXPECT_TRUE(fs::is_regular_file(cacheDirectory() / "tav" / "setting" / "setting.dat.31"));
    ASSERT_EQ(standin_->requests("uiid").size(), 1u) << first.output;
    const auto uiid = storedUiid();
    ASSERT_TRUE(uiid.has_value());
    EXPECT_EQ(uiid->size(), 36u);

    // The second start finds the first one's data and cache, which is the point of the checks that
    // follow.
    const Outcome second = start();
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_TRUE(second.logged("InitState: switching to TitleGameState")) << second.output;
    EXPECT_FALSE(second.logged("loadLocalGameSetting")) << "the cached settings were not used\n" << second.output;
    EXPECT_EQ(standin_->requests("uiid").size(), 1u) << "the stored device id was not reused\n" << second.output;
    EXPECT_EQ(storedUiid(), uiid);
}

TEST_F(StartupE2ETest, AHeadlessRunPicturesTheScreenItHasReachedAtItsLastFrame)
{
    // The start-up's own screen, then the title screen the start-up hands over to.
    struct Case {
        const char* run;
        bool title;
    };
    for (const Case& c : {Case{"--frames 2", false}, Case{"--frames 420", true}}) {
        const fs::path shot = dir_.path() / "shot.png";
        // Both cases use the same file name; without the removal, a second run that wrote nothing
        // would be judged by the first run's picture.
        fs::remove(shot);
        const Outcome result = start(std::string(c.run) + " --screenshot " + shot.string());
        ASSERT_EQ(result.status, 0) << result.output;
        if (c.title)
            EXPECT_TRUE(result.logged("InitState: switching to TitleGameState")) << result.output;
        const plat::Bitmap picture = plat::PngCodec::readFile(shot.string());
        ASSERT_EQ(picture.width(), plat::CanvasSize::width) << c.run;
        ASSERT_EQ(picture.height(), 640) << c.run;
        if (c.title) {
            const auto& bytes = picture.pixels();
            bool drawn = false;
            // Each pixel has 4 bytes and is compared with the first one. A single different pixel
            // ends the search, so only a canvas of one even colour counts as blank.
            for (size_t i = 4; i + 4 <= bytes.size() && !drawn; i += 4)
                drawn = !std::equal(bytes.begin() + i, bytes.begin() + i + 4, bytes.begin());
            EXPECT_TRUE(drawn) << "the title screen is drawn, not a blank canvas";
        }
    }
}

TEST_F(StartupE2ETest, ABrokenLocalRecordIsKeptAsideResetAndLoadedAgain)
{
    {
        // The block lets go of the store before the client starts, and the flush puts the record
        // on disk where the client will find it.
        plat::Stores::resetForTests(dataDirectory(), cacheDirectory());
        auto store = plat::Stores::open("tav_storage");
        ASSERT_TRUE(store);
        // Three arbitrary bytes under the record's proper name: the entry is found, but its
        // contents cannot be loaded.
        store->set("localData", plat::StoreRecord{"LocalData", {1, 2, 3}});
        ASSERT_TRUE(store->flush());
    }
    const Outcome result = start();
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_TRUE(result.logged("data broken: ")) << result.output;
    EXPECT_TRUE(result.logged("InitState: switching to TitleGameState")) << result.output;
    bool keptAside = false;
    for (const auto& entry : fs::directory_iterator(dataDirectory()))
    {
        const std::string name = entry.path().filename().string();
        // The copy keeps the store's name at its beginning and has ".broken-" further on. Other
        // files in the folder do not match, and one match is enough.
        keptAside |= name.rfind("tav_storage", 0) == 0 && name.find(".broken-") != std::string::npos;
    }
    EXPECT_TRUE(keptAside);
    // The store holds no broken record any more: a later start loads without complaint.
    const Outcome again = start();
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_FALSE(again.logged("data broken: ")) << again.output;
}

TEST_F(StartupE2ETest, ASecondClientOnTheSameDataFolderSaysSoAndEnds)
{
    // The first client stays until it is stopped (bounded by its frames): a headless start reaches
    // the title sooner than a second process starts, and must still hold the folder then. The shell
    // says its id and becomes the client, so that the client can be stopped as a player would.
    FILE* first = popen(("echo $$; exec " + command("--frames 7200")).c_str(), "r");
    ASSERT_TRUE(first);
    char buffer[1024];
    // The shell's line with its id comes before anything the client prints. The command begins
    // with env, which also replaces itself by the client, so the id remains the client's.
    ASSERT_TRUE(fgets(buffer, sizeof buffer, first));
    const pid_t firstId = pid_t(std::atol(buffer));
    ASSERT_GT(firstId, 0);
    // The window's back buffer is made once the first client holds the folder.
    std::string firstOutput;
    // A client that ends early closes the pipe and fgets returns null, so the loop ends and the
    // checks below fail instead of hanging.
    while (firstOutput.find("back buffer") == std::string::npos && fgets(buffer, sizeof buffer, first))
        firstOutput += buffer;
    const Outcome second = start();
    // The first client must reach the title before it is stopped, even if the second one was
    // quicker to give up.
    while (firstOutput.find("InitState: switching to TitleGameState") == std::string::npos
           && fgets(buffer, sizeof buffer, first))
        firstOutput += buffer;
    kill(firstId, SIGTERM);
    while (fgets(buffer, sizeof buffer, first))
        firstOutput += buffer;
    // Dying from SIGTERM would leave a status other than 0, so the 0 expected below means the
    // client handled the signal and ended by itself.
    const int firstStatus = pclose(first);

    // Code 3 is packed inside the wait status, so it is unpacked after making sure that the
    // process exited normally.
    EXPECT_TRUE(WIFEXITED(second.status) && WEXITSTATUS(second.status) == 3) << second.output;
    EXPECT_TRUE(second.logged("another client is running on the data folder")) << second.output;
    EXPECT_FALSE(second.logged("back buffer")) << "the second client ends before it opens anything";
    EXPECT_EQ(firstStatus, 0) << firstOutput;
    EXPECT_NE(firstOutput.find("InitState: switching to TitleGameState"), std::string::npos) << firstOutput;
    EXPECT_EQ(standin_->requests("uiid").size(), 1u) << "one device id, asked for by the first client";
}

} // namespace

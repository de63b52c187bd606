/*
 * Writes small JSON files, loads them into a Config and checks what the getters then return: the
 * stored value, or the caller's default when a key is missing, has the wrong type or was refused.
 * The later tests go through the process-wide instance, because the Http limits read their
 * settings from it, and capture stderr to check the reported lines. That instance keeps its state
 * between tests, so they reset it when done.
 */
#include "platform/config/Config.h"
#include "platform/http/Http.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

TEST(Config, FileOverridesDefaultsAndWrongTypesFallBack)
{
    plat::Config config;
    // A folder of the test's own: another run at the same time writes its own file.
    strelltest::TempDir dir;
    const auto path = dir.path() / "strell_config_test.json";
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // loadFile opens it.
    std::ofstream(path) << R"({"DEFAULT_SERVLET_HOST": "127.0.0.1:18080", "retries": 4, "tls": true, "fonts": {"system": "DejaVu Sans"}})";
    config.loadFile(path.string());
    EXPECT_EQ(config.getString("DEFAULT_SERVLET_HOST", "x"), "127.0.0.1:18080");
    EXPECT_EQ(config.getString("missing", "fallback"), "fallback");
    EXPECT_EQ(config.getInt("retries", 1), 4);
    // The key exists but holds text, so getInt gives the default 7 rather than picking digits out
    // of it.
    EXPECT_EQ(config.getInt("DEFAULT_SERVLET_HOST", 7), 7);
    EXPECT_TRUE(config.getBool("tls", false));
    EXPECT_EQ(config.get("fonts")->at("system"), "DejaVu Sans");

    // Valid JSON is not enough: an array at the top level throws like broken text or a missing
    // file.
    std::ofstream(path) << "[1, 2]";
    EXPECT_THROW(config.loadFile(path.string()), std::runtime_error);
    std::ofstream(path) << "{not json";
    EXPECT_THROW(config.loadFile(path.string()), std::runtime_error);
    EXPECT_THROW(config.loadFile("/nonexistent/strell.json"), std::runtime_error);
}

namespace {

// The config of the process, loaded from a file of this text; the lines it reported.
std::string loadReported(const std::string& text)
{
    auto path = std::filesystem::temp_directory_path() / ("strell_config_" + std::to_string(::getpid()) + ".json");
    std::ofstream(path) << text;
    // Clears what an earlier test loaded, so only this text decides the values.
    plat::Config::instance().resetForTests();
    testing::internal::CaptureStderr();
    plat::Config::instance().loadFile(path.string());
    std::filesystem::remove(path);
    return testing::internal::GetCapturedStderr();
}

} // namespace

TEST(Config, AValueNestedTooDeepKeepsItsDefaultAndTheOthersLoad)
{
    // Deep enough that handling it with one call per level could exhaust the stack; the neighbours
    // of the refused value must still load.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string reported = loadReported(R"({"fonts": )" + deep + R"(, "server.hostPattern": "kept", "attribution.eventTokens": {"a": [[1]]}})");
    const auto& config = plat::Config::instance();
    EXPECT_FALSE(config.has("fonts"));
    EXPECT_NE(reported.find("config: \"fonts\" nests deeper than 16 levels"), std::string::npos) << reported;
    EXPECT_EQ(config.getString("server.hostPattern", ""), "kept");
    // Three levels, an object and two arrays, stay well under the limit of 16.
    EXPECT_EQ(config.get("attribution.eventTokens")->at("a").at(0).at(0), 1);

    // A value given as JSON is measured without recursion too.
    nlohmann::json nested = 1;
    for (int i = 0; i < 20; ++i)
        nested = nlohmann::json::array({nested});
    testing::internal::CaptureStderr();
    plat::Config::instance().loadJson({{"platform.emulate", nested}});
    EXPECT_NE(testing::internal::GetCapturedStderr().find("\"platform.emulate\""), std::string::npos);
    EXPECT_FALSE(config.has("platform.emulate"));

    auto path = std::filesystem::temp_directory_path() / ("strell_deep_" + std::to_string(::getpid()) + ".json");
    // Here the whole document is the deep value, so no key can be dropped alone and the load
    // throws.
    std::ofstream(path) << deep;
    EXPECT_THROW(plat::Config::instance().loadFile(path.string()), std::runtime_error);
    std::filesystem::remove(path);
    plat::Config::instance().resetForTests();
}

TEST(Config, CountsRedirectsLimitsAndResolveEntriesOutsideTheirRangeKeepTheirDefaults)
{
    // One fault per setting: below the range, too small, text, a number beyond 64 bits; the 7 is
    // the value that is accepted. Of the resolve entries, 0 and 5 are good; 1 lacks the parts, 2
    // has port 0, 3 has no numeric address and 4 is not a string.
    loadReported(R"({
        "http.maxRedirects": -1,
        "http.pictures.maxBytes": 10,
        "http.settings.totalSeconds": "soon",
        "http.documents.lowSpeedBytes": 99999999999999999999,
        "http.packets.lowSpeedSeconds": 7,
        "http.resolve": ["good.test:8443:127.0.0.1", "bad", "x.test:0:127.0.0.1", "y.test:80:not-an-address", 5,
                         "z.test:80:127.0.0.2,::1"]})");
    using plat::Http;
    using plat::HttpKind;
    const auto defaults = plat::HttpLimits::defaults();
    auto readAll = [&] {
        EXPECT_EQ(plat::Config::instance().getIntInRange(Http::CONFIG_MAX_REDIRECTS, 5, 0, 20), 5);
        EXPECT_EQ(Http::limits(HttpKind::Picture).maxBytes, defaults[size_t(HttpKind::Picture)].maxBytes);
        EXPECT_EQ(Http::limits(HttpKind::Setting).totalMillis, defaults[size_t(HttpKind::Setting)].totalMillis);
        EXPECT_EQ(Http::limits(HttpKind::Document).lowSpeedBytes, defaults[size_t(HttpKind::Document)].lowSpeedBytes);
        // Configured in seconds, held in milliseconds: 7 becomes 7000.
        EXPECT_EQ(Http::limits(HttpKind::Packet).lowSpeedMillis, 7000);
        EXPECT_EQ(Http::resolveEntries(), (std::vector<std::string>{"good.test:8443:127.0.0.1", "z.test:80:127.0.0.2,::1"}));
    };
    // The faults are reported when the values are read, so the capture surrounds the reads. The
    // second round returns the same values but must print nothing.
    testing::internal::CaptureStderr();
    readAll();
    const std::string reported = testing::internal::GetCapturedStderr();
    testing::internal::CaptureStderr();
    readAll();
    const std::string again = testing::internal::GetCapturedStderr();
    plat::Config::instance().resetForTests();

    for (const char* line : {"config: \"http.maxRedirects\" is -1, outside 0 to 20; using 5",
                             "config: \"http.pictures.maxBytes\" is 10, outside 1024 to 1073741824",
                             "config: \"http.settings.totalSeconds\" is not a whole number",
                             "config: \"http.documents.lowSpeedBytes\" is not a whole number",
                             "config: \"http.resolve\" entry 1 is not", "config: \"http.resolve\" entry 2 is not",
                             "config: \"http.resolve\" entry 3 is not", "config: \"http.resolve\" entry 4 is not"})
        EXPECT_NE(reported.find(line), std::string::npos) << line << "\n" << reported;
    EXPECT_EQ(reported.find("entry 0 "), std::string::npos);
    EXPECT_TRUE(again.empty()) << "each fault is reported once: " << again;
}

/*
 * Checks how the program works out its server host and the base address put before resource paths.
 * Both depend on process-wide state, so each test first makes a Settings, which resets that state
 * and collects the debug log lines. The host pattern must be configured before the first resource
 * URL is asked for, because that call fixes the base.
 */
#include "tav/ApplicationSettings.h"
#include "tav/data/DataStorage.h"

#include "support/TempDir.h"

#include "zokr/ZoLogger.h"

#include "platform/config/Config.h"
#include "platform/store/Stores.h"

#include <gtest/gtest.h>

#include <optional>

using tav::ApplicationSettings;

namespace {

struct Settings {
    Settings()
    {
        plat::Config::instance().resetForTests();
        ApplicationSettings::resetForTests();
        zokr::ZoLogger::setDebugLogSink([this](const std::string& line) { log.push_back(line); });
    }
    ~Settings()
    {
        // The sink captured this object, so it is taken out before the log vector is destroyed.
        zokr::ZoLogger::setDebugLogSink(nullptr);
        ApplicationSettings::resetForTests();
        plat::Config::instance().resetForTests();
    }
    std::vector<std::string> log;
};

} // namespace

TEST(ApplicationSettings, DefaultHostNumbersCountFrom101UnlessALoginSucceeded)
{
    Settings settings;
    plat::Config::instance().set(ApplicationSettings::CONFIG_SERVLET_HOST, "pelm%03d.example.test");
    EXPECT_EQ(ApplicationSettings::getDefaultServletHost(), "pelm101.example.test");
    EXPECT_EQ(ApplicationSettings::getDefaultServletHost(2), "pelm103.example.test");
    // The number is 101 plus the index: 101 + 899 = 1000, of which the last three digits, 000, are
    // kept.
    EXPECT_EQ(ApplicationSettings::getDefaultServletHost(899), "pelm000.example.test") << "three digits kept";

    strelltest::TempDir stores;
    plat::Stores::resetForTests(stores.path() / "data", stores.path() / "cache");
    // A stored host wins over the pattern and the index, so index 2 no longer gives 103; storing
    // nullopt brings the pattern back.
    tav::DataStorage::setLastConnectedServletHost("pelm107.example.test");
    EXPECT_EQ(ApplicationSettings::getDefaultServletHost(2), "pelm107.example.test");
    tav::DataStorage::setLastConnectedServletHost(std::nullopt);
    EXPECT_EQ(ApplicationSettings::getDefaultServletHost(1), "pelm102.example.test");
    tav::DataStorage::resetForTests();
}

TEST(ApplicationSettings, StaticBaseIsFixedByTheFirstUrlOrByTheLoginReply)
{
    struct Case {
        const char* name;
        const char* pattern;
        const char* base;
    };
    // A pattern without a port gets 8080, while one that carries its own port keeps it.
    for (const Case& c : {Case{"no port", "pelm%03d.example.test", "http://pelm101.example.test:8080/pelm/static/"},
                          Case{"own port", "127.0.0.%03d:18080", "http://127.0.0.101:18080/pelm/static/"}}) {
        SCOPED_TRACE(c.name);
        Settings settings;
        plat::Config::instance().set(ApplicationSettings::CONFIG_SERVLET_HOST, c.pattern);
        EXPECT_EQ(ApplicationSettings::getResourceUrl("rsrc/ui/a.png"), std::string(c.base) + "rsrc/ui/a.png");
        // Comparing the whole log also proves that the base was announced once.
        EXPECT_EQ(settings.log, std::vector<std::string>{"\tuse DEFAULT_RESOURCE_URL " + std::string(c.base)});
        // Later hosts do not move a base once it is fixed.
        plat::Config::instance().set(ApplicationSettings::CONFIG_SERVLET_HOST, "other%03d");
        EXPECT_EQ(ApplicationSettings::getResourceUrl("x"), std::string(c.base) + "x");
    }
    Settings settings;
    ApplicationSettings::setResourceUrlBase("http://static.example.test/s/");
    EXPECT_EQ(ApplicationSettings::getResourceUrl("rsrc/json/a.json"), "http://static.example.test/s/rsrc/json/a.json");
    EXPECT_EQ(settings.log, std::vector<std::string>{"\tset resourceUrlBase http://static.example.test/s/"});
}

#include "platform/config/Config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

TEST(Config, FileOverridesDefaultsAndWrongTypesFallBack)
{
    plat::Config config;
    auto path = std::filesystem::temp_directory_path() / "strell_config_test.json";
    std::ofstream(path) << R"({"DEFAULT_SERVLET_HOST": "127.0.0.1:18080", "retries": 4, "tls": true, "fonts": {"system": "DejaVu Sans"}})";
    config.loadFile(path.string());
    EXPECT_EQ(config.getString("DEFAULT_SERVLET_HOST", "x"), "127.0.0.1:18080");
    EXPECT_EQ(config.getString("missing", "fallback"), "fallback");
    EXPECT_EQ(config.getInt("retries", 1), 4);
    EXPECT_EQ(config.getInt("DEFAULT_SERVLET_HOST", 7), 7);
    EXPECT_TRUE(config.getBool("tls", false));
    EXPECT_EQ(config.get("fonts")->at("system"), "DejaVu Sans");

    std::ofstream(path) << "[1, 2]";
    EXPECT_THROW(config.loadFile(path.string()), std::runtime_error);
    std::ofstream(path) << "{not json";
    EXPECT_THROW(config.loadFile(path.string()), std::runtime_error);
    EXPECT_THROW(config.loadFile("/nonexistent/strell.json"), std::runtime_error);
    std::filesystem::remove(path);
}

// The one configuration file of the program: a JSON object of settings. Every setting has its
// built-in default at the place that reads it; the file only overrides. A value that cannot be
// used (nested too deep, out of its range) is reported once with its key and keeps the default.
#pragma once

#include "platform/process/ProcessReset.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace plat {

class Config {
public:
    // Deeper than any setting nests (the font table is three levels); a deeper value is refused
    // before it is parsed.
    static constexpr size_t MAX_VALUE_DEPTH = 16;
    static constexpr uintmax_t MAX_FILE_BYTES = 4 * 1024 * 1024;

    // The process-wide configuration; empty (all defaults) until loaded.
    static Config& instance();
    // Reads a JSON object from a file; fails with runtime_error naming the file and the fault.
    void loadFile(const std::string& path);
    // Loads the file named by STRELL_CONFIG, if that is set.
    void loadFromEnvironment();
    void loadJson(const nlohmann::json& object);

    std::string getString(const std::string& key, const std::string& fallback) const;
    int64_t getInt(const std::string& key, int64_t fallback) const;
    // A whole number from min to max; another value is reported and the fallback used.
    int64_t getIntInRange(const std::string& key, int64_t fallback, int64_t min, int64_t max) const;
    double getNumber(const std::string& key, double fallback) const;
    bool getBool(const std::string& key, bool fallback) const;
    // The raw value (objects and arrays included), or none when unset.
    std::optional<nlohmann::json> get(const std::string& key) const;
    bool has(const std::string& key) const { return values_.contains(key); }

    // One log line "config: "key" problem", written once per key and problem.
    void report(const std::string& key, const std::string& problem) const;

    void set(const std::string& key, nlohmann::json value);
    void resetForTests();

private:
    nlohmann::json values_ = nlohmann::json::object();
    mutable std::set<std::string> reported_;
};

// The process-wide configuration goes back to all defaults.
inline const ProcessReset configReset{[] { Config::instance().resetForTests(); }};

} // namespace plat

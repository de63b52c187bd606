// The one configuration file of the program: a JSON object of settings. Every setting has its
// built-in default at the place that reads it; the file only overrides.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace plat {

class Config {
public:
    // The process-wide configuration; empty (all defaults) until loaded.
    static Config& instance();
    // Reads a JSON object from a file; fails with runtime_error naming the file and the fault.
    void loadFile(const std::string& path);
    // Loads the file named by STRELL_CONFIG, if that is set.
    void loadFromEnvironment();
    void loadJson(const nlohmann::json& object);

    std::string getString(const std::string& key, const std::string& fallback) const;
    int64_t getInt(const std::string& key, int64_t fallback) const;
    double getNumber(const std::string& key, double fallback) const;
    bool getBool(const std::string& key, bool fallback) const;
    // The raw value (objects and arrays included), or none when unset.
    std::optional<nlohmann::json> get(const std::string& key) const;
    bool has(const std::string& key) const { return values_.contains(key); }

    void set(const std::string& key, nlohmann::json value);
    void resetForTests();

private:
    nlohmann::json values_ = nlohmann::json::object();
};

} // namespace plat

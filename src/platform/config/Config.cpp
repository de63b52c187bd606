#include "platform/config/Config.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace plat {

Config& Config::instance()
{
    static Config config;
    return config;
}

void Config::loadFile(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read the config file " + path);
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error("config file " + path + " is not valid JSON: " + error.what());
    }
    if (!parsed.is_object())
        throw std::runtime_error("config file " + path + " must hold a JSON object");
    loadJson(parsed);
}

void Config::loadFromEnvironment()
{
    const char* path = std::getenv("STRELL_CONFIG");
    if (path && *path)
        loadFile(path);
}

void Config::loadJson(const nlohmann::json& object)
{
    if (!object.is_object())
        throw std::runtime_error("config must be a JSON object");
    for (auto it = object.begin(); it != object.end(); ++it)
        values_[it.key()] = it.value();
}

std::string Config::getString(const std::string& key, const std::string& fallback) const
{
    auto it = values_.find(key);
    return it != values_.end() && it->is_string() ? it->get<std::string>() : fallback;
}

int64_t Config::getInt(const std::string& key, int64_t fallback) const
{
    auto it = values_.find(key);
    return it != values_.end() && it->is_number_integer() ? it->get<int64_t>() : fallback;
}

double Config::getNumber(const std::string& key, double fallback) const
{
    auto it = values_.find(key);
    return it != values_.end() && it->is_number() ? it->get<double>() : fallback;
}

bool Config::getBool(const std::string& key, bool fallback) const
{
    auto it = values_.find(key);
    return it != values_.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

std::optional<nlohmann::json> Config::get(const std::string& key) const
{
    auto it = values_.find(key);
    if (it == values_.end())
        return std::nullopt;
    return *it;
}

void Config::set(const std::string& key, nlohmann::json value)
{
    values_[key] = std::move(value);
}

void Config::resetForTests()
{
    values_ = nlohmann::json::object();
}

} // namespace plat

/*
 * Keeps settings in one JSON object that loads merge into and getters read with a caller's
 * fallback. A file passes through loadFile, which checks its size and nesting as text, parses it
 * and hands the result to loadJson, which copies it member by member. Getters look up on each
 * call, so a later load or set shows at the next read. Problems go through report, whose memory of
 * past lines keeps repeated reads from flooding the log.
 */
#include "platform/config/Config.h"

#include "platform/config/JsonDepth.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>

namespace plat {

Config& Config::instance()
{
    static Config config;
    return config;
}

void Config::loadFile(const std::string& path)
{
    // With an error code file_size does not throw, so a missing file ends in the message below
    // that names the path.
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    std::ifstream in(path, std::ios::binary);
    if (error || !in)
        throw std::runtime_error("cannot read the config file " + path);
    if (size > MAX_FILE_BYTES)
        throw std::runtime_error("config file " + path + " is larger than " + std::to_string(MAX_FILE_BYTES) + " bytes");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A value nested too deep is cut out before the parser sees it; its key keeps its default.
    std::vector<std::string> tooDeep;
    const auto members = JsonDepth::members(text);
    // Walks from the last member to the first, because each replacement changes the text's length
    // and would shift the offsets of members after it.
    for (auto member = members.rbegin(); member != members.rend(); ++member) {
        if (member->depth <= MAX_VALUE_DEPTH)
            continue;
        report(member->key, "nests deeper than " + std::to_string(MAX_VALUE_DEPTH) + " levels; it keeps its default");
        // Null is a placeholder that keeps the text valid JSON at this spot; the key itself is
        // erased after parsing.
        text.replace(member->begin, member->end - member->begin, "null");
        tooDeep.push_back(member->key);
    }
    // The extra level is the top-level object: a value 16 deep makes a text 17 deep. This also
    // catches a text whose top value is an array, for which no members were listed.
    if (JsonDepth::of(text) > MAX_VALUE_DEPTH + 1)
        throw std::runtime_error("config file " + path + " nests deeper than " + std::to_string(MAX_VALUE_DEPTH) + " levels");
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error("config file " + path + " is not valid JSON: " + error.what());
    }
    if (!parsed.is_object())
        throw std::runtime_error("config file " + path + " must hold a JSON object");
    // A null left behind would make has() true and draw a second complaint from getIntInRange.
    for (const std::string& key : tooDeep)
        parsed.erase(key);
    loadJson(parsed);
}

void Config::loadFromEnvironment()
{
    const char* path = std::getenv("STRELL_CONFIG");
    if (path && *path)
        loadFile(path);
}

// Merges into what is already held: keys absent from the object keep their earlier values, and
// keys present replace theirs whole, without merging nested objects. The depth check matters for
// objects that did not come through loadFile.
void Config::loadJson(const nlohmann::json& object)
{
    if (!object.is_object())
        throw std::runtime_error("config must be a JSON object");
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (JsonDepth::ofValue(it.value()) > MAX_VALUE_DEPTH) {
            report(it.key(), "nests deeper than " + std::to_string(MAX_VALUE_DEPTH) + " levels; it keeps its default");
            continue;
        }
        values_[it.key()] = it.value();
    }
}

std::string Config::getString(const std::string& key, const std::string& fallback) const
{
    auto it = values_.find(key);
    return it != values_.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// A number written as 3.0 is stored as floating point, so it yields the fallback; getNumber
// accepts both forms.
int64_t Config::getInt(const std::string& key, int64_t fallback) const
{
    auto it = values_.find(key);
    return it != values_.end() && it->is_number_integer() ? it->get<int64_t>() : fallback;
}

int64_t Config::getIntInRange(const std::string& key, int64_t fallback, int64_t min, int64_t max) const
{
    auto it = values_.find(key);
    if (it == values_.end())
        return fallback;
    const std::string range = std::to_string(min) + " to " + std::to_string(max);
    // The library stores large positive numbers as unsigned; one above INT64_MAX would turn
    // negative when read as int64_t, so it is refused before the conversion.
    const bool whole = it->is_number_integer() && !(it->is_number_unsigned() && it->get<uint64_t>() > uint64_t(INT64_MAX));
    if (!whole) {
        report(key, "is not a whole number from " + range + "; using " + std::to_string(fallback));
        return fallback;
    }
    const int64_t value = it->get<int64_t>();
    if (value < min || value > max) {
        report(key, "is " + std::to_string(value) + ", outside " + range + "; using " + std::to_string(fallback));
        return fallback;
    }
    return value;
}

void Config::report(const std::string& key, const std::string& problem) const
{
    // insert tells whether the pair was new, so the second identical problem prints nothing. A
    // different bad value for the same key makes a different text and is logged again.
    if (reported_.insert(key + "\n" + problem).second)
        std::cerr << "config: \"" << key << "\" " << problem << "\n";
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
    // Forgetting past reports lets the next test see the same message again.
    reported_.clear();
}

} // namespace plat

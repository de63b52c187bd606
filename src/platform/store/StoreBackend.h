// Where named stores live between runs: each store is one blob, read whole and replaced whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

class StoreBackend {
public:
    enum class LoadStatus { Ok, Missing, Failed };
    struct Loaded {
        LoadStatus status = LoadStatus::Missing;
        std::vector<uint8_t> bytes;
    };

    virtual ~StoreBackend() = default;

    // Failed means the store exists or should exist but cannot be reached (the open fails).
    virtual Loaded load(const std::string& name) = 0;
    // Replaces the stored blob so that after a crash at any point either the old or the new
    // blob is found; false when the new one could not be written (the old one then stays).
    virtual bool save(const std::string& name, const std::vector<uint8_t>& bytes) = 0;
    virtual bool erase(const std::string& name) = 0;
    // Moves an unreadable blob out of the way, keeping it for a maintainer; the store is then empty.
    virtual void keepAside(const std::string& name) = 0;
};

} // namespace plat

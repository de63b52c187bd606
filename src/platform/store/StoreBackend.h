// Where named stores live between runs: each store is one blob, read whole and replaced whole.
// The blob before the last save is kept beside it, so one damaged copy never loses a store.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plat {

class StoreBackend {
public:
    enum class LoadStatus { Ok, Missing, Failed };
    enum class Generation { Current, Previous };
    struct Loaded {
        LoadStatus status = LoadStatus::Missing;
        // The blob of the last save and the one it replaced (a copy of the first after the
        // store's first save); either is absent when its file is.
        std::optional<std::vector<uint8_t>> current;
        std::optional<std::vector<uint8_t>> previous;
    };

    virtual ~StoreBackend() = default;

    // Failed means the store exists or should exist but cannot be reached (the open fails).
    virtual Loaded load(const std::string& name) = 0;
    // Replaces the stored blob so that after a crash at any point either the old or the new
    // blob is found; false when the new one could not be written (the old one then stays).
    virtual bool save(const std::string& name, const std::vector<uint8_t>& bytes) = 0;
    // Removes both generations.
    virtual bool erase(const std::string& name) = 0;
    // Moves an unreadable blob out of the way, keeping it for a maintainer.
    virtual void keepAside(const std::string& name, Generation generation) = 0;
};

} // namespace plat

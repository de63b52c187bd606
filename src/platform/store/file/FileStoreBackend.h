// Named stores as files, one per store and generation, in a private directory (0700, files 0600):
// "<name>.store" and "<name>.store.prev", the one it replaced. A save writes a temporary file of
// its own name, syncs it, moves the current file to the previous one, renames the new file into
// place and syncs the directory, so a crash leaves the old or the new file and never a torn one.
// Faults can be injected at each step.
#pragma once

#include "platform/store/StoreBackend.h"

#include <filesystem>
#include <optional>
#include <set>
#include <stdexcept>

namespace plat {

// Thrown by an injected crash: the save stops dead, leaving the files as a power cut would.
class SimulatedCrash : public std::runtime_error {
public:
    SimulatedCrash()
        : std::runtime_error("simulated crash")
    {
    }
};

struct StoreFaults {
    enum class Step { WriteTemp, SyncTemp, Rename, SyncDirectory };
    enum class Mode { Fail, Crash };
    struct Injection {
        Step step;
        Mode mode;
        // Empty: every store.
        std::string store;
    };
    std::set<std::string> failOpen;
    std::optional<Injection> save;
    bool failErase = false;
};

class FileStoreBackend : public StoreBackend {
public:
    // Far above any store the game writes (the local record with full mail boxes and chat logs
    // stays under a megabyte); a larger file is taken as damaged before it is read.
    static constexpr size_t MAX_FILE_BYTES = 16u << 20;

    explicit FileStoreBackend(std::filesystem::path directory);

    Loaded load(const std::string& name) override;
    bool save(const std::string& name, const std::vector<uint8_t>& bytes) override;
    bool erase(const std::string& name) override;
    void keepAside(const std::string& name, Generation generation) override;

    StoreFaults& faults() { return faults_; }
    std::filesystem::path fileOf(const std::string& name) const { return directory_ / (name + ".store"); }
    std::filesystem::path previousOf(const std::string& name) const { return directory_ / (name + ".store.prev"); }
    const std::filesystem::path& directory() const { return directory_; }

private:
    bool ensureDirectory();
    bool injected(const std::string& name, StoreFaults::Step step, StoreFaults::Mode mode) const;
    // The file's bytes; none when it is missing; false when it exists but cannot be read.
    bool readFile(const std::filesystem::path& path, std::optional<std::vector<uint8_t>>& into) const;
    // A synced copy of the bytes under the target name, through a temporary file.
    bool writeCopy(const std::filesystem::path& target, const std::vector<uint8_t>& bytes) const;

    std::filesystem::path directory_;
    StoreFaults faults_;
};

} // namespace plat

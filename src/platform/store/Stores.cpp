#include "platform/store/Stores.h"

#include "platform/store/file/FileStoreBackend.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <unistd.h>

namespace plat {

namespace fs = std::filesystem;

namespace {

fs::path xdgDirectory(const char* variable, const char* fallbackUnderHome)
{
    const char* value = std::getenv(variable);
    // The XDG rules ignore a relative path.
    if (value && *value == '/')
        return fs::path(value) / Stores::APPLICATION_DIRECTORY;
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : "/tmp") / fallbackUnderHome / Stores::APPLICATION_DIRECTORY;
}

struct State {
    fs::path data = xdgDirectory("XDG_DATA_HOME", ".local/share");
    fs::path cache = xdgDirectory("XDG_CACHE_HOME", ".cache");
    std::shared_ptr<FileStoreBackend> backend = std::make_shared<FileStoreBackend>(data);
    std::map<std::string, std::shared_ptr<NamedStore>> opened;
};

State& state()
{
    static State s;
    return s;
}

} // namespace

bool Stores::isValidName(const std::string& name)
{
    if (name.empty() || name.size() > 100 || name[0] == '.')
        return false;
    for (char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'
            || c == '-' || c == '.';
        if (!ok)
            return false;
    }
    return true;
}

std::shared_ptr<NamedStore> Stores::open(const std::string& name)
{
    State& s = state();
    if (!isValidName(name)) {
        std::cerr << "store: refused a store name that is not a plain file name\n";
        return nullptr;
    }
    if (auto it = s.opened.find(name); it != s.opened.end())
        return it->second;
    const StoreBackend::Loaded loaded = s.backend->load(name);
    if (loaded.status == StoreBackend::LoadStatus::Failed)
        return nullptr;
    auto store = loaded.status == StoreBackend::LoadStatus::Missing
        ? std::make_shared<NamedStore>(name, s.backend, NamedStore::Entries{})
        : read(name, loaded);
    s.opened.emplace(name, store);
    return store;
}

// The current generation when it passes its check, else the previous one; when neither does,
// whatever can still be read of them. Files that fail are kept aside for a maintainer.
std::shared_ptr<NamedStore> Stores::read(const std::string& name, const StoreBackend::Loaded& loaded)
{
    using Generation = StoreBackend::Generation;
    State& s = state();
    auto decoded = [&](const std::optional<std::vector<uint8_t>>& bytes, const char* which,
                       std::optional<NamedStore::Entries>& into) {
        if (!bytes)
            return;
        try {
            into = NamedStore::decode(*bytes);
        } catch (const std::exception& error) {
            std::cerr << "store: " << name << ": the " << which << " file fails its check: " << error.what() << "\n";
        }
    };
    std::optional<NamedStore::Entries> current, previous;
    decoded(loaded.current, "current", current);
    if (current)
        return std::make_shared<NamedStore>(name, s.backend, std::move(*current), NamedStore::Origin::Current);

    NamedStore::Entries damaged;
    if (loaded.current) {
        damaged = NamedStore::salvage(*loaded.current);
        s.backend->keepAside(name, Generation::Current);
    }
    decoded(loaded.previous, "previous", previous);
    if (previous) {
        std::cerr << "store: " << name << ": read its previous generation\n";
        return repaired(std::make_shared<NamedStore>(name, s.backend, std::move(*previous), NamedStore::Origin::Previous,
                                                     std::move(damaged)));
    }
    if (loaded.previous) {
        for (auto& entry : NamedStore::salvage(*loaded.previous)) {
            const bool known = std::any_of(damaged.begin(), damaged.end(), [&](const auto& e) { return e.first == entry.first; });
            if (!known)
                damaged.push_back(std::move(entry));
        }
        s.backend->keepAside(name, Generation::Previous);
    }
    std::cerr << "store: " << name << ": no generation passes its check; " << damaged.size()
              << " values could still be read\n";
    NamedStore::Entries values = damaged;
    return repaired(std::make_shared<NamedStore>(name, s.backend, std::move(values), NamedStore::Origin::Salvaged,
                                                 std::move(damaged)));
}

// What was read goes back to disk at once, in two good generations: the damaged files are kept
// aside, and a store that nobody writes this run must still be found by the next.
std::shared_ptr<NamedStore> Stores::repaired(std::shared_ptr<NamedStore> store)
{
    if (!store->flush())
        std::cerr << "store: " << store->name() << ": cannot write back what was read\n";
    return store;
}

fs::path Stores::dataDirectory() { return state().data; }

fs::path Stores::cacheDirectory() { return state().cache; }

void Stores::resetForTests(const fs::path& dataDirectory, const fs::path& cacheDirectory)
{
    State& s = state();
    s.opened.clear();
    s.data = dataDirectory;
    s.cache = cacheDirectory;
    s.backend = std::make_shared<FileStoreBackend>(dataDirectory);
}

void Stores::resetForTests()
{
    // Nothing a test forgot to point elsewhere reaches the user's own stores.
    const auto nowhere = fs::temp_directory_path() / ("strell-unset-stores-" + std::to_string(getpid()));
    resetForTests(nowhere / "data", nowhere / "cache");
}

void Stores::forgetOpenedForTests() { state().opened.clear(); }

StoreFaults& Stores::faultsForTests() { return state().backend->faults(); }

FileStoreBackend& Stores::backendForTests() { return *state().backend; }

} // namespace plat

#include "platform/store/Stores.h"

#include "platform/store/file/FileStoreBackend.h"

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

// The current generation when it passes its check, else the previous one. Files that fail are
// kept aside for a maintainer; when no generation passes, the store opens empty and nothing of
// the damaged files is written back, so a damaged value never becomes a clean one.
std::shared_ptr<NamedStore> Stores::read(const std::string& name, const StoreBackend::Loaded& loaded)
{
    using Generation = StoreBackend::Generation;
    State& s = state();
    auto decoded = [&](const std::optional<std::vector<uint8_t>>& bytes, const char* which) {
        std::optional<NamedStore::Entries> entries;
        if (!bytes)
            return entries;
        try {
            entries = NamedStore::decode(*bytes);
        } catch (const std::exception& error) {
            std::cerr << "store: " << name << ": the " << which << " file fails its check: " << error.what() << "\n";
        }
        return entries;
    };
    std::optional<NamedStore::Entries> current = decoded(loaded.current, "current");
    std::optional<NamedStore::Entries> previous = decoded(loaded.previous, "previous");
    // A damaged previous file beside a good current one is replaced by the next save.
    if (current)
        return std::make_shared<NamedStore>(name, s.backend, std::move(*current), NamedStore::Origin::Current,
                                            std::move(previous));
    if (loaded.current)
        s.backend->keepAside(name, Generation::Current);
    if (loaded.previous && !previous)
        s.backend->keepAside(name, Generation::Previous);
    if (previous) {
        std::cerr << "store: " << name << ": read its previous generation\n";
        return repaired(std::make_shared<NamedStore>(name, s.backend, std::move(*previous), NamedStore::Origin::Previous));
    }
    std::cerr << "store: " << name << ": no generation passes its check; it opens empty\n";
    return std::make_shared<NamedStore>(name, s.backend, NamedStore::Entries{}, NamedStore::Origin::Damaged);
}

// What was read goes back to disk at once, in two good generations: the damaged file is kept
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

#include "platform/store/Stores.h"

#include "platform/store/file/FileStoreBackend.h"

#include <cstdlib>
#include <iostream>
#include <map>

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
    NamedStore::Entries entries;
    switch (loaded.status) {
    case StoreBackend::LoadStatus::Failed:
        return nullptr;
    case StoreBackend::LoadStatus::Missing:
        break;
    case StoreBackend::LoadStatus::Ok:
        try {
            entries = NamedStore::decode(loaded.bytes);
        } catch (const std::exception& error) {
            std::cerr << "store: " << name << ": " << error.what() << "\n";
            s.backend->keepAside(name);
        }
        break;
    }
    auto store = std::make_shared<NamedStore>(name, s.backend, std::move(entries));
    s.opened.emplace(name, store);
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

void Stores::forgetOpenedForTests() { state().opened.clear(); }

StoreFaults& Stores::faultsForTests() { return state().backend->faults(); }

FileStoreBackend& Stores::backendForTests() { return *state().backend; }

} // namespace plat

// One named key-value store: its values live in memory and reach the disk only by flush(),
// which writes the whole store at once. A flush that fails sets the values back to what the
// disk holds, so memory and disk never disagree about what was kept. The store knows where its
// values came from and keeps what could still be read of a generation that was damaged.
#pragma once

#include "platform/store/StoreValue.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace plat {

class StoreBackend;

class NamedStore {
public:
    using Entries = std::vector<std::pair<std::string, StoreValue>>;
    // Fresh: nothing was stored. Current, Previous: the generation that passed its check.
    // Salvaged: every stored generation failed its check; the values are what could be read.
    enum class Origin { Fresh, Current, Previous, Salvaged };

    NamedStore(std::string name, std::shared_ptr<StoreBackend> backend, Entries persisted,
               Origin origin = Origin::Fresh, Entries damaged = {});

    const std::string& name() const { return name_; }
    // Null when the key is absent.
    const StoreValue* get(const std::string& key) const;
    bool has(const std::string& key) const { return get(key) != nullptr; }
    // A later value for a key replaces the earlier one in place.
    void set(const std::string& key, StoreValue value);
    void remove(const std::string& key);
    const Entries& entries() const { return values_; }
    Origin origin() const { return origin_; }
    // What could be read of the generations that failed their check (the newer one's value
    // first); empty when none did. The values may be damaged themselves.
    const Entries& damagedValues() const { return damaged_; }

    // Writes every value; the callback, if any, runs before flush returns with its success.
    bool flush(const std::function<void(bool)>& done = {});
    // Removes every value, on disk at once; false (and nothing changed) when that fails.
    bool erase();
    // Moves the stored files aside under other names for a maintainer, then empties the store.
    bool keepAsideAndErase();

    // The store's file form; decode throws std::runtime_error for anything it did not write.
    static std::vector<uint8_t> encode(const Entries& entries);
    static Entries decode(const std::vector<uint8_t>& bytes);
    // The values of a file that fails its check, read past the check as far as they go.
    static Entries salvage(const std::vector<uint8_t>& bytes);

private:
    std::string name_;
    std::shared_ptr<StoreBackend> backend_;
    Entries values_;
    Entries persisted_;
    Origin origin_;
    Entries damaged_;
};

} // namespace plat

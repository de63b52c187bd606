// One named key-value store: its values live in memory and reach the disk only by flush(),
// which writes the whole store at once. A flush that fails sets the values back to what the
// disk holds, so memory and disk never disagree about what was kept. The store knows where its
// values came from; what fails its check is never taken as values.
#pragma once

#include "platform/store/StoreValue.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace plat {

class StoreBackend;

class NamedStore {
public:
    using Entries = std::vector<std::pair<std::string, StoreValue>>;
    // Fresh: nothing was stored. Current, Previous: the generation that passed its check.
    // Damaged: every stored generation failed its check; the store opens empty.
    enum class Origin { Fresh, Current, Previous, Damaged };

    NamedStore(std::string name, std::shared_ptr<StoreBackend> backend, Entries persisted,
               Origin origin = Origin::Fresh, std::optional<Entries> previous = {});

    const std::string& name() const { return name_; }
    // Null when the key is absent.
    const StoreValue* get(const std::string& key) const;
    bool has(const std::string& key) const { return get(key) != nullptr; }
    // A later value for a key replaces the earlier one in place.
    void set(const std::string& key, StoreValue value);
    void remove(const std::string& key);
    const Entries& entries() const { return values_; }
    Origin origin() const { return origin_; }
    // The values of the generation before the one read, when it was on disk and passed its
    // check too: what a reader falls back to when the newer values check out but do not make
    // sense to it.
    const std::optional<Entries>& previousValues() const { return previous_; }

    // Writes every value; the callback, if any, runs before flush returns with its success.
    bool flush(const std::function<void(bool)>& done = {});
    // Removes every value, on disk at once; false (and nothing changed) when that fails.
    bool erase();
    // Moves the stored files aside under other names for a maintainer, then empties the store.
    bool keepAsideAndErase();

    // The store's file form; decode throws std::runtime_error for anything it did not write.
    static std::vector<uint8_t> encode(const Entries& entries);
    static Entries decode(const std::vector<uint8_t>& bytes);

private:
    std::string name_;
    std::shared_ptr<StoreBackend> backend_;
    Entries values_;
    Entries persisted_;
    Origin origin_;
    std::optional<Entries> previous_;
};

} // namespace plat

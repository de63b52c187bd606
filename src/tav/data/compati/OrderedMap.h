// A map that keeps its entries in the order they arrived; setting a key that is there already
// replaces its value in place. Maps from the wire and the settings file use it, so "the first
// entry" and "in table order" are well defined.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace tav {

template <class K, class V>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;
    // Text keys are looked up without building a std::string.
    using Lookup = std::conditional_t<std::is_same_v<K, std::string>, std::string_view, const K&>;

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.cbegin(); }
    auto end() const { return entries_.cend(); }
    const Entry& entryAt(size_t index) const { return entries_[index]; }
    V& valueAt(size_t index) { return entries_[index].second; }

    const V* find(Lookup key) const
    {
        const size_t index = indexOf(key);
        return index == npos ? nullptr : &entries_[index].second;
    }
    V* find(Lookup key)
    {
        const size_t index = indexOf(key);
        return index == npos ? nullptr : &entries_[index].second;
    }
    bool contains(Lookup key) const { return indexOf(key) != npos; }

    V& set(K key, V value)
    {
        const size_t index = indexOf(key);
        if (index != npos) {
            entries_[index].second = std::move(value);
            return entries_[index].second;
        }
        entries_.emplace_back(std::move(key), std::move(value));
        addToIndex(entries_.size() - 1);
        return entries_.back().second;
    }

    bool erase(Lookup key)
    {
        const size_t index = indexOf(key);
        if (index == npos)
            return false;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
        rebuildIndex();
        return true;
    }

    void clear()
    {
        entries_.clear();
        slots_.clear();
    }

private:
    static constexpr size_t npos = static_cast<size_t>(-1);
    // Small maps are scanned; larger ones get an open-addressing index of entry positions, which
    // costs a few bytes per entry where a node-based map would cost tens.
    static constexpr size_t SCAN_LIMIT = 8;

    static size_t hashOf(Lookup key)
    {
        if constexpr (std::is_same_v<K, std::string>)
            return std::hash<std::string_view>{}(key);
        else
            return std::hash<K>{}(key);
    }

    size_t indexOf(Lookup key) const
    {
        if (slots_.empty()) {
            for (size_t i = 0; i < entries_.size(); ++i)
                if (entries_[i].first == key)
                    return i;
            return npos;
        }
        const size_t mask = slots_.size() - 1;
        for (size_t slot = hashOf(key) & mask;; slot = (slot + 1) & mask) {
            const uint32_t held = slots_[slot];
            if (held == 0)
                return npos;
            if (entries_[held - 1].first == key)
                return held - 1;
        }
    }

    void addToIndex(size_t index)
    {
        if (slots_.empty() && entries_.size() <= SCAN_LIMIT)
            return;
        if (slots_.size() < entries_.size() * 2) {
            rebuildIndex();
            return;
        }
        place(index);
    }

    void place(size_t index)
    {
        const size_t mask = slots_.size() - 1;
        size_t slot = hashOf(entries_[index].first) & mask;
        while (slots_[slot] != 0)
            slot = (slot + 1) & mask;
        slots_[slot] = static_cast<uint32_t>(index + 1);
    }

    void rebuildIndex()
    {
        slots_.clear();
        if (entries_.size() <= SCAN_LIMIT)
            return;
        size_t capacity = 16;
        while (capacity < entries_.size() * 4)
            capacity *= 2;
        slots_.assign(capacity, 0);
        for (size_t i = 0; i < entries_.size(); ++i)
            place(i);
    }

    std::vector<Entry> entries_;
    std::vector<uint32_t> slots_;
};

template <class K, class V>
bool operator==(const OrderedMap<K, V>& a, const OrderedMap<K, V>& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

} // namespace tav

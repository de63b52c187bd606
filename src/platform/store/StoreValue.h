// One value kept in a named store: nothing, a boolean, a number, a text, raw bytes, or a record
// that its own writer turned into bytes, kept with the type name its reader answers to.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace plat {

struct StoreRecord {
    std::string typeName;
    std::vector<uint8_t> body;
    bool operator==(const StoreRecord&) const = default;
};

using StoreValue = std::variant<std::monostate, bool, int64_t, double, std::string, std::vector<uint8_t>, StoreRecord>;

} // namespace plat

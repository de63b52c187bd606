// The table that binds record tags to record classes, so the codec can make and write a record it
// knows only by its tag. Records have no common base; each entry carries the class's operations.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tav {

class ByteBuffer;

struct RecordType {
    int16_t tag = 0;
    const char* name = "";
    std::shared_ptr<void> (*create)() = nullptr;
    void (*read)(void* record, ByteBuffer& buffer) = nullptr;
    void (*write)(const void* record, ByteBuffer& buffer) = nullptr;
    void (*encode)(const void* record, ByteBuffer& buffer) = nullptr;
    nlohmann::ordered_json (*toJson)(const void* record) = nullptr;
    // Fails with DescriptionError naming the path of the bad field.
    void (*fromJson)(void* record, const nlohmann::ordered_json& json, const std::string& path) = nullptr;
};

class RecordTypes {
public:
    // The class bound to a tag, or null for a tag without one.
    static const RecordType* byTag(int tag);
    static const RecordType* byName(std::string_view name);
    static const std::vector<const RecordType*>& all();
};

} // namespace tav

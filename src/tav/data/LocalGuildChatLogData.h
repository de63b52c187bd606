// One guild chat line as the device keeps it.
#pragma once

#include <cstdint>
#include <string>

namespace tav {

class ByteBuffer;

class LocalGuildChatLogData {
public:
    static constexpr int8_t VERSION = 0;
    static constexpr size_t MIN_STORED_SIZE = 1 + 4 + 2 + 2 + 8 + 4;

    int32_t encodingUid = 0;
    std::string playerName;
    std::string message;
    double date = 0;
    int32_t type = 0;

    bool operator==(const LocalGuildChatLogData&) const = default;

    void writeExternal(ByteBuffer& out) const;
    void readExternal(ByteBuffer& in);
};

} // namespace tav

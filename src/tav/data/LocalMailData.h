// A received personal mail or guild invitation as the device keeps it (the server deletes its
// copy once the client has acknowledged it).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tav {

class ByteBuffer;

class LocalMailData {
public:
    static constexpr int8_t VERSION = 1;
    // The smallest stored form: lets a reader refuse a count before it allocates.
    static constexpr size_t MIN_STORED_SIZE = 1 + 4 + 4 + 2 + 2 + 8 + 1;

    int32_t uniqueKey = 0;
    int32_t sender = 0;
    std::string playerName;
    std::string message;
    double receivedTime = 0;
    bool alreadyReturn = false;
    // -1 for a personal mail, else the guild the invitation is from.
    int32_t bidGuildID = -1;

    void setMailData(int32_t uniqueKey, int32_t sender, const std::string& playerName, const std::string& message,
                     double receivedTime, int32_t bidGuildID);
    void send() { alreadyReturn = true; }
    std::shared_ptr<LocalMailData> clone() const { return std::make_shared<LocalMailData>(*this); }

    void writeExternal(ByteBuffer& out) const;
    void readExternal(ByteBuffer& in);
};

} // namespace tav

// A mail the player sent, kept on the device only.
#pragma once

#include <cstdint>
#include <string>

namespace tav {

class ByteBuffer;

class LocalSentMailData {
public:
    static constexpr int8_t VERSION = 0;
    static constexpr size_t MIN_STORED_SIZE = 1 + 4 + 2 + 2 + 8 + 4;

    int32_t destinationEncodedUid = 0;
    std::string destinationPlayerName;
    std::string message;
    // Milliseconds on the player's time-zone clock when it was sent.
    double sentTime = 0;
    // The mail this one answers; -1 for none.
    int32_t receivedMailUKey = -1;

    // Stamps sentTime from the player's time-zone clock.
    void setMailData(int32_t destination, const std::string& playerName, const std::string& message, int32_t receivedMailUKey);

    void writeExternal(ByteBuffer& out) const;
    void readExternal(ByteBuffer& in);
};

} // namespace tav

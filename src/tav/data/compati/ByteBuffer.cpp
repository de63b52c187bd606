/*
 * Reads and writes big-endian values at one position that both directions share, so written data
 * can be read back only after setPosition moves back to it. Reads go through take, which checks
 * the length before it advances. Numbers are written byte by byte through writeRaw and blocks
 * through writeBytes; both overwrite existing bytes first and append once the end is reached.
 */
#include "tav/data/compati/ByteBuffer.h"

#include <bit>
#include <cstring>

namespace tav {

void ByteBuffer::setPosition(size_t position)
{
    // A position equal to the size is allowed: nothing is left to read there, and writes append.
    if (position > bytes_.size())
        throw EndOfDataError("position " + std::to_string(position) + " is past the end of " +
                             std::to_string(bytes_.size()) + " bytes");
    position_ = position;
}

void ByteBuffer::require(size_t count) const
{
    // Comparing with remaining() instead of adding count to position_ keeps a huge count from
    // wrapping round and passing.
    if (count > remaining())
        throw EndOfDataError("end of data: " + std::to_string(count) + " bytes needed at offset " +
                             std::to_string(position_) + ", " + std::to_string(remaining()) + " left");
}

// The pointer refers into bytes_, so it must be used before a write makes the vector grow.
const uint8_t* ByteBuffer::take(size_t count)
{
    require(count);
    const uint8_t* start = bytes_.data() + position_;
    position_ += count;
    return start;
}

int8_t ByteBuffer::readInt8()
{
    return static_cast<int8_t>(*take(1));
}

int16_t ByteBuffer::readInt16()
{
    const uint8_t* p = take(2);
    // The bytes FF FE form 65534 unsigned, which the last cast turns into -2.
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] << 8 | p[1]));
}

int32_t ByteBuffer::readInt32()
{
    const uint8_t* p = take(4);
    return static_cast<int32_t>(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]));
}

float ByteBuffer::readFloat()
{
    return std::bit_cast<float>(static_cast<uint32_t>(readInt32()));
}

double ByteBuffer::readDouble()
{
    const uint8_t* p = take(8);
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits = bits << 8 | p[i];
    return std::bit_cast<double>(bits);
}

std::string ByteBuffer::readUTF()
{
    // Read as unsigned, so lengths from 32768 to 65535 do not turn negative. If the text itself is
    // cut short, the position stays behind these two bytes.
    const size_t length = readUint16();
    const uint8_t* p = take(length);
    return std::string(reinterpret_cast<const char*>(p), length);
}

std::vector<uint8_t> ByteBuffer::readBytes(size_t count)
{
    // take fails before the vector is allocated, so a false count costs no memory.
    const uint8_t* p = take(count);
    return std::vector<uint8_t>(p, p + count);
}

void ByteBuffer::writeRaw(uint8_t byte)
{
    if (position_ == bytes_.size())
        bytes_.push_back(byte);
    else
        bytes_[position_] = byte;
    ++position_;
}

void ByteBuffer::writeInt16(int32_t value)
{
    writeRaw(static_cast<uint8_t>(value >> 8));
    writeRaw(static_cast<uint8_t>(value));
}

void ByteBuffer::writeInt32(int32_t value)
{
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8)
        writeRaw(static_cast<uint8_t>(bits >> shift));
}

void ByteBuffer::writeFloat(float value)
{
    writeInt32(static_cast<int32_t>(std::bit_cast<uint32_t>(value)));
}

void ByteBuffer::writeDouble(double value)
{
    const auto bits = std::bit_cast<uint64_t>(value);
    for (int shift = 56; shift >= 0; shift -= 8)
        writeRaw(static_cast<uint8_t>(bits >> shift));
}

void ByteBuffer::writeUTF(std::string_view text)
{
    // Checked before the length is written, so a refused text leaves the buffer unchanged.
    if (text.size() > 65535)
        throw EncodeError("a text of " + std::to_string(text.size()) + " bytes is longer than 65535 bytes");
    writeInt16(static_cast<int32_t>(text.size()));
    writeBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void ByteBuffer::writeBytes(const uint8_t* data, size_t count)
{
    if (count == 0)
        return;
    // With 5 bytes held, position 3 and count 4, two bytes are overwritten, two are appended and
    // the position becomes 7.
    const size_t overlap = std::min(count, bytes_.size() - position_);
    std::memcpy(bytes_.data() + position_, data, overlap);
    bytes_.insert(bytes_.end(), data + overlap, data + count);
    position_ += count;
}

} // namespace tav

// A big-endian byte buffer with one read/write position. Every read is bounds-checked and fails
// with EndOfDataError, so a decoder can never read outside the bytes it was given.
#pragma once

#include "tav/data/compati/CodecError.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tav {

class ByteBuffer {
public:
    ByteBuffer() = default;
    explicit ByteBuffer(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    ByteBuffer(const uint8_t* data, size_t size) : bytes_(data, data + size) {}

    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t> takeBytes() { position_ = 0; return std::move(bytes_); }
    size_t size() const { return bytes_.size(); }
    size_t position() const { return position_; }
    // Moves the position; a position past the end fails.
    void setPosition(size_t position);
    size_t remaining() const { return bytes_.size() - position_; }

    int8_t readInt8();
    uint8_t readUint8() { return static_cast<uint8_t>(readInt8()); }
    int16_t readInt16();
    uint16_t readUint16() { return static_cast<uint16_t>(readInt16()); }
    int32_t readInt32();
    uint32_t readUint32() { return static_cast<uint32_t>(readInt32()); }
    float readFloat();
    double readDouble();
    bool readBoolean() { return readInt8() != 0; }
    // An unsigned 16-bit byte count, then that many bytes of UTF-8 (kept as they are).
    std::string readUTF();
    std::vector<uint8_t> readBytes(size_t count);
    // Fails unless `count` more bytes are there; a reader checks this before it allocates.
    void require(size_t count) const;

    // Writes overwrite from the position and extend the buffer at its end.
    void writeInt8(int32_t value) { writeRaw(static_cast<uint8_t>(value)); }
    void writeInt16(int32_t value);
    void writeInt32(int32_t value);
    void writeFloat(float value);
    void writeDouble(double value);
    void writeBoolean(bool value) { writeInt8(value ? 1 : 0); }
    // Fails with EncodeError for more than 65,535 bytes.
    void writeUTF(std::string_view text);
    void writeBytes(const uint8_t* data, size_t count);
    void writeBytes(const std::vector<uint8_t>& data) { writeBytes(data.data(), data.size()); }

    // Undoes a write that failed half-way: unless committed, the buffer goes back to the size and
    // position it had, so a refused value leaves nothing behind.
    class Rollback {
    public:
        explicit Rollback(ByteBuffer& buffer) : buffer_(buffer), size_(buffer.size()), position_(buffer.position()) {}
        ~Rollback()
        {
            if (!committed_ && size_ == position_ && buffer_.size() >= size_) {
                buffer_.bytes_.resize(size_);
                buffer_.position_ = position_;
            }
        }
        void commit() { committed_ = true; }
        Rollback(const Rollback&) = delete;
        Rollback& operator=(const Rollback&) = delete;

    private:
        ByteBuffer& buffer_;
        size_t size_;
        size_t position_;
        bool committed_ = false;
    };

    // How deep the tagged value being read is nested; kept here because the codec has no state.
    int depth = 0;

private:
    void writeRaw(uint8_t byte);
    const uint8_t* take(size_t count);

    std::vector<uint8_t> bytes_;
    size_t position_ = 0;
};

} // namespace tav

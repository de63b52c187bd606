// The property every input of the codec must keep, whatever its bytes: reading either fails with a
// DecodeError or gives values whose reader-layout encoding reads back to the same encoding. Used by
// the bounded mutation test and by the libFuzzer target.
#pragma once

#include "tav/data/compati/CompatibleDataIO.h"
#include "tav/data/compati/RecordTypes.h"

#include <optional>
#include <vector>

namespace tavtest {

// The reader-layout encoding of the values in `bytes`, read one after the other (at most
// `maxValues`), or none when the bytes do not decode.
inline std::optional<std::vector<uint8_t>> reencode(const uint8_t* data, size_t size, size_t maxValues = 64)
{
    tav::ByteBuffer in(data, size);
    tav::ByteBuffer out;
    try {
        for (size_t i = 0; i < maxValues && in.remaining() > 0; ++i)
            tav::CompatibleDataIO::encode(out, tav::CompatibleDataIO::read(in));
    } catch (const tav::DecodeError&) {
        return std::nullopt;
    }
    return out.bytes();
}

// Returns false when the property breaks; exceptions other than DecodeError escape to the caller.
inline bool codecPropertyHolds(const uint8_t* data, size_t size)
{
    const auto first = reencode(data, size);
    if (!first)
        return true;
    const auto second = reencode(first->data(), first->size(), 1 << 20);
    return second && *second == *first;
}

} // namespace tavtest

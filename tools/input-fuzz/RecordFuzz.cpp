// libFuzzer entry for the local record as the start-up reads it from its store value. Bytes 1 to
// 4 are set to this device's guard, so the reader gets past it; a record that reads must write
// and read back to the same bytes, and the receipts found of any body must never escape.
#include "platform/store/Stores.h"
#include "tav/data/DataStorage.h"
#include "tav/data/LocalData.h"
#include "tav/data/compati/ByteBuffer.h"

#include <cstdlib>
#include <stdexcept>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A record of another device would forget the linked id in the stores: never the user's own.
    plat::Stores::resetForTests();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> body(data, data + size);
    const uint32_t guard = tav::DataStorage::getHashId();
    for (size_t i = 1; i < 5 && i < body.size(); ++i)
        body[i] = uint8_t(guard >> (8 * (4 - i)));
    bool whole = false;
    (void)tav::LocalData::salvageReceipts(body, &whole);

    tav::LocalData record;
    try {
        tav::ByteBuffer in(body);
        record.readExternal(in);
    } catch (const std::runtime_error&) {
        return 0;
    }
    if (!whole)
        std::abort(); // a record read whole has its receipts read whole
    std::vector<uint8_t> first, second;
    try {
        tav::ByteBuffer out;
        record.writeExternal(out);
        first = out.takeBytes();
    } catch (const std::runtime_error&) {
        return 0; // a text the layout cannot carry is refused by the writer
    }
    tav::LocalData again;
    tav::ByteBuffer in(first);
    again.readExternal(in);
    tav::ByteBuffer out;
    again.writeExternal(out);
    second = out.takeBytes();
    if (first != second)
        std::abort();
    return 0;
}

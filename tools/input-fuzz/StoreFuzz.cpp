// libFuzzer entry for the store file format. The first byte picks the input's form: odd, the rest
// is a store body and gets its check appended, so the value reader is reached past the check;
// even, the rest is a whole file. What decodes must encode to a file that decodes to the same.
#include "platform/crypto/Crypto.h"
#include "platform/store/NamedStore.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    std::vector<uint8_t> file(data + 1, data + size);
    if (data[0] & 1) {
        const auto digest = plat::Crypto::md5(std::span<const uint8_t>(file));
        file.insert(file.end(), digest.begin(), digest.end());
    }
    plat::NamedStore::Entries entries;
    try {
        entries = plat::NamedStore::decode(file);
    } catch (const std::runtime_error&) {
        return 0;
    }
    // A file of other bytes may decode (any non-zero byte is true); its values must survive a save.
    const std::vector<uint8_t> saved = plat::NamedStore::encode(entries);
    if (plat::NamedStore::encode(plat::NamedStore::decode(saved)) != saved)
        std::abort();
    return 0;
}

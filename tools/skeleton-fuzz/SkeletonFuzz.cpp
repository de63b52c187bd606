// Feeds arbitrary bytes to the skeleton reader. The first byte picks what the rest is: even, the
// JSON of the chunk (checked against a 64 x 64 atlas); odd, a whole skeleton file.
#include "platform/skeleton/SkeletonFile.h"
#include "platform/skeleton/SkeletonFormatError.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    try {
        if (data[0] % 2 == 0)
            plat::SkeletonFile::parse(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), 64, 64);
        else
            plat::SkeletonFile::read(std::vector<uint8_t>(data + 1, data + size));
    } catch (const plat::SkeletonFormatError&) {
        // A refusal is the expected answer to most inputs; anything else escapes and is a finding.
    }
    return 0;
}

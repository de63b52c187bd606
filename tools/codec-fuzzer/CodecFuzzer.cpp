// libFuzzer entry for CompatibleDataIO::read: any crash, sanitizer report, escaping exception or
// unstable re-encoding is a finding.
#include "support/CodecProperty.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tav::CompatibleDataIO::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!tavtest::codecPropertyHolds(data, size))
        std::abort();
    return 0;
}

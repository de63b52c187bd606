// libFuzzer entry for the config file: the bytes are written as the file and loaded as the
// program loads it, then every setting is read by the code that uses it. A file that cannot be
// used is refused with an error; nothing else may escape.
#include "platform/config/Config.h"
#include "platform/http/Http.h"
#include "tanative/ane/AttributionTrackingConstants.h"
#include "tanative/ane/StoreProducts.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <unistd.h>

namespace {

std::string configFile()
{
    static const std::string path
        = (std::filesystem::temp_directory_path() / ("strell-config-fuzz-" + std::to_string(::getpid()) + ".json")).string();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The reports of unusable values go to standard error once per key; the run need not show them.
    std::cerr.setstate(std::ios::failbit);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        std::ofstream out(configFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    plat::Config& config = plat::Config::instance();
    config.resetForTests();
    try {
        config.loadFile(configFile());
    } catch (const std::runtime_error&) {
        std::remove(configFile().c_str());
        return 0;
    }
    std::remove(configFile().c_str());
    for (plat::HttpKind kind : {plat::HttpKind::Packet, plat::HttpKind::Setting, plat::HttpKind::Picture, plat::HttpKind::Document})
        (void)plat::Http::limits(kind);
    (void)plat::Http::resolveEntries();
    (void)tanative::StoreProducts::productPrefix();
    (void)tanative::AttributionTrackingConstants::TRACK_OPENING_END();
    (void)tanative::AttributionTrackingConstants::TRACK_TUTORIAL_STAGE("1");
    for (const char* key : {"http.caFile", "analytics.collector", "analytics.transactionId", "platform.emulate", "push.senderId",
                            "client.edition", "app.packagedRoot", "server.hostPattern"})
        (void)config.getString(key, "");
    (void)config.getIntInRange("http.maxRedirects", 5, 0, 20);
    return 0;
}

// The resource rig against the stand-in server's static files: the stand-in listens on port 8080
// of a loopback host of the test's own, serves a temporary folder, answers from a scenario, and
// the HTTP client is made from the config's limits, so a test sees how many reply bytes it held.
#pragma once

#include "support/RsrcRig.h"
#include "support/StandinProcess.h"
#include "support/TempDir.h"

#include "platform/http/curl/CurlHttpClient.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace strelltest {

class StandinStaticRig {
public:
    // config: keys loaded into the process's config before the HTTP client is made.
    StandinStaticRig(const nlohmann::json& scenario, const nlohmann::json& config);
    ~StandinStaticRig();

    // A file the stand-in serves under "/pelm/static/".
    void serve(const std::string& path, const std::vector<uint8_t>& bytes);
    // A "faults" rule of the servlet "static" for one path.
    static nlohmann::json staticFault(const std::string& path, nlohmann::json rule);

    RsrcRig rig;
    TempDir root;
    std::string host;
    std::shared_ptr<plat::CurlHttpClient> http;
    std::unique_ptr<StandinProcess> standin;
};

} // namespace strelltest

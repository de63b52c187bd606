/*
 * Joins three things a resource test needs: a config-limited curl client, a separate server
 * process and the URL base the game code loads from. The config is loaded before the limits are
 * read, and the client is installed before the process starts. The constructor's folder is both
 * the work directory and the static root, so what serve() writes lands where the process serves
 * from.
 */
#include "support/StandinStaticRig.h"

#include "tav/ApplicationSettings.h"

#include "platform/config/Config.h"
#include "platform/http/Http.h"
#include "platform/store/FileBytes.h"


namespace strelltest {

StandinStaticRig::StandinStaticRig(const nlohmann::json& scenario, const nlohmann::json& config)
{
    host = freeLoopbackPrefix() + "101";
    plat::Config::instance().loadJson(config);
    plat::CurlSettings settings;
    for (size_t kind = 0; kind < plat::HTTP_KIND_COUNT; ++kind)
        settings.limits[kind] = plat::Http::limits(plat::HttpKind(kind));
    http = std::make_shared<plat::CurlHttpClient>(settings);
    plat::Http::install(http);
    rig.pumpHttp = true;

    StandinProcess::Options options;
    options.http.push_back(host + ":8080");
    options.staticRoot = root.str();
    options.workDirectory = root.str();
    options.scenario = scenario;
    standin = std::make_unique<StandinProcess>(options);
    tav::ApplicationSettings::resetForTests();
    tav::ApplicationSettings::setResourceUrlBase("http://" + host + ":8080/pelm/static/");
    rig.setServletHost(host);
}

StandinStaticRig::~StandinStaticRig()
{
    // The client's connections close first, so the stand-in stops at once.
    plat::Http::resetForTests();
    // Left to themselves the members would go in reverse order of declaration, the server before
    // the client; the explicit resets turn that round.
    http.reset();
    standin.reset();
}

void StandinStaticRig::serve(const std::string& path, const std::vector<uint8_t>& bytes)
{
    plat::FileBytes::write(root.path() / path, bytes);
}

// The rule is a copy, so the caller's object stays as it was; any "servlet" or "path" already in
// it is overwritten.
nlohmann::json StandinStaticRig::staticFault(const std::string& path, nlohmann::json rule)
{
    rule["servlet"] = "static";
    rule["path"] = path;
    return rule;
}

} // namespace strelltest

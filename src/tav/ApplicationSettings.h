// Where the game server and its static files are: the default servlet host (the last host that
// accepted a login, kept by DataStorage, else the configured pattern with a three-digit number) and
// the base URL of the static file server, fixed by the first URL asked for or by the login reply.
#pragma once

#include "platform/process/ProcessReset.h"

#include <string>

namespace tav {

class ApplicationSettings {
public:
    static constexpr const char* DEFAULT_RESOURCE_URL = "http://%1$s/pelm/static/";
    // Config key of DEFAULT_SERVLET_HOST: a host name with "%03d" where the number goes.
    static constexpr const char* CONFIG_SERVLET_HOST = "server.hostPattern";
    static constexpr const char* DEFAULT_SERVLET_HOST_VALUE = "127.0.0.%03d";
    static constexpr int FIRST_HOST_NUMBER = 101;

    static std::string DEFAULT_SERVLET_HOST();
    static std::string getDefaultServletHost(int retry = 0);
    static void setResourceUrlBase(const std::string& url);
    static std::string getResourceUrl(const std::string& path);

    static void resetForTests();
    static inline const plat::ProcessReset processReset{&resetForTests};
};

} // namespace tav

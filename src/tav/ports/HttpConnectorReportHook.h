// Hands the engine's error reports to the connection.
#pragma once

#include "zokr/ZoHooks.h"

namespace tav {

class HttpConnectorReportHook : public zokr::ZoReportHook {
public:
    void sendTraceLog(const std::string& text) override;
};

} // namespace tav

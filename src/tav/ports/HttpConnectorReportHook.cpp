/*
 * Forwards each report text unchanged to HttpConnector's static sender.
 */
#include "tav/ports/HttpConnectorReportHook.h"

#include "tav/net/HttpConnector.h"

namespace tav {

void HttpConnectorReportHook::sendTraceLog(const std::string& text) { HttpConnector::sendTraceLog(text); }

} // namespace tav

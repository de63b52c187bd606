// Collects the lines written to the engine's debug log while it lives.
#pragma once

#include "zokr/ZoLogger.h"

#include <string>

namespace strelltest {

class DebugLogCapture {
public:
    DebugLogCapture()
    {
        zokr::ZoLogger::setDebugLogSink([this](const std::string& line) { text += line + "\n"; });
    }
    ~DebugLogCapture() { zokr::ZoLogger::setDebugLogSink(nullptr); }
    DebugLogCapture(const DebugLogCapture&) = delete;
    DebugLogCapture& operator=(const DebugLogCapture&) = delete;

    // Every line so far, each ended by "\n".
    std::string text;
};

} // namespace strelltest

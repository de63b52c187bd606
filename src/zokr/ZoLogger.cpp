/*
 * Passes each line to the host console, if one is set and the level is not debug, and then to the
 * debug log. A console that throws costs nothing there: its failure is logged first, then the line
 * itself.
 */
#include "zokr/ZoLogger.h"

#include <cstdio>
#include <exception>

namespace zokr {

namespace {

// The static inside the function is built on first use, so code running during static
// initialisation already finds a constructed sink.
std::function<void(const std::string&)>& debugSink()
{
    static std::function<void(const std::string&)> sink;
    return sink;
}

} // namespace

void ZoLogger::setConsole(std::function<void(const std::string&, const std::string&)> console)
{
    console_ = std::move(console);
}

void ZoLogger::write(const char* level, const std::string& value)
{
    if (console_ && std::string_view(level) != DEBUG) {
        try {
            console_(level, value);
        } catch (const std::exception& error) {
            writeDebugLog(std::string("console.") + level + " failed: " + error.what());
        }
    }
    writeDebugLog(value);
}

void ZoLogger::writeDebugLog(const std::string& line)
{
    if (debugSink()) {
        debugSink()(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

void ZoLogger::setDebugLogSink(std::function<void(const std::string&)> sink)
{
    debugSink() = std::move(sink);
}

} // namespace zokr

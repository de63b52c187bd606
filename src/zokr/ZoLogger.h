// The engine's levelled logger and the debug log that every engine line ends up in.
#pragma once

#include "platform/process/ProcessReset.h"

#include <functional>
#include <sstream>
#include <string>
#include <type_traits>

namespace zokr {

class ZoLogger {
public:
    static constexpr const char* DEBUG = "debug";
    static constexpr const char* INFO = "info";
    static constexpr const char* WARN = "warn";
    static constexpr const char* ERROR = "error";

    // Each value becomes a line of its own at that level.
    template <class... Values> void debug(const Values&... values) { (write(DEBUG, text(values)), ...); }
    template <class... Values> void info(const Values&... values) { (write(INFO, text(values)), ...); }
    template <class... Values> void warn(const Values&... values) { (write(WARN, text(values)), ...); }
    template <class... Values> void error(const Values&... values) { (write(ERROR, text(values)), ...); }
    // All values as one info line, joined by commas.
    template <class... Values> void log(const Values&... values)
    {
        std::string line;
        bool first = true;
        ((line += (first ? "" : ","), line += text(values), first = false), ...);
        write(INFO, line);
    }

    // A host console beside the debug log (none on the desktop); it never sees debug lines.
    void setConsole(std::function<void(const std::string& level, const std::string& value)> console);
    bool external() const { return bool(console_); }

    // The debug log: standard error, unless a sink was set (tests read it that way).
    static void writeDebugLog(const std::string& line);
    static void setDebugLogSink(std::function<void(const std::string&)> sink);
    // No sink.
    static void resetForTests() { setDebugLogSink(nullptr); }
    static inline const plat::ProcessReset processReset{&resetForTests};

    template <class Value> static std::string text(const Value& value)
    {
        if constexpr (std::is_same_v<Value, bool>) {
            return value ? "true" : "false";
        } else if constexpr (std::is_convertible_v<const Value&, std::string>) {
            return std::string(value);
        } else {
            std::ostringstream out;
            out << value;
            return out.str();
        }
    }

private:
    void write(const char* level, const std::string& value);

    std::function<void(const std::string&, const std::string&)> console_;
};

} // namespace zokr

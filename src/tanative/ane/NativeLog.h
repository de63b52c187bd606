// The debug log of the native bridges: one plain line to standard error per call.
#pragma once

#include <string>

namespace tanative {

void nativeLog(const std::string& line);
// A push token, device id or receipt as it may appear in a log line: its length and first four
// characters only.
std::string redacted(const std::string& secret);

} // namespace tanative

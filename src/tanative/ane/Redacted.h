// A push token, advertising id or notification payload as it may appear in a log line.
#pragma once

#include <string>

namespace tanative {

// Its length and first four characters only.
std::string redacted(const std::string& secret);

} // namespace tanative

/*
 * Writes log lines to standard error and shortens secrets to a length and short prefix.
 */
#include "tanative/ane/NativeLog.h"

#include <iostream>

namespace tanative {

void nativeLog(const std::string& line)
{
    std::cerr << line << '\n';
}

std::string redacted(const std::string& secret)
{
    return "(" + std::to_string(secret.size()) + " chars, " + secret.substr(0, 4) + "…)";
}

} // namespace tanative

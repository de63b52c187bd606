/*
 * Builds the log form of a secret: "abcdefgh" becomes "(8 chars, abcd…)".
 */
#include "tanative/ane/Redacted.h"

namespace tanative {

std::string redacted(const std::string& secret)
{
    return "(" + std::to_string(secret.size()) + " chars, " + secret.substr(0, 4) + "…)";
}

} // namespace tanative

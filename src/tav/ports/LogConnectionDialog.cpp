/*
 * Tracks only whether a dialog would be open and logs message texts.
 */
#include "tav/ports/LogConnectionDialog.h"

#include "zokr/ZoLogger.h"

namespace tav {

void LogConnectionDialog::open(bool useCurtain) { opened_ = true; }

void LogConnectionDialog::close() { opened_ = false; }

void LogConnectionDialog::showMessageDialog(int kind, const std::string& message, std::function<void(int)> callback,
                                            std::optional<std::string> title, int messageSize)
{
    // Counts as open until close() is called, since the callback is dropped and no answer can end
    // it.
    opened_ = true;
    zokr::ZoLogger::writeDebugLog("connection dialog " + std::to_string(kind) + ": " + message);
}

} // namespace tav

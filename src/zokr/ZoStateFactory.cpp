#include "zokr/ZoStateFactory.h"

#include "zokr/ZoLogger.h"
#include "zokr/ZoState.h"

#include <algorithm>

namespace zokr {

void ZoStateFactory::registerState(const std::string& className, Maker maker)
{
    for (Entry& entry : entries_) {
        if (entry.name == className) {
            entry.maker = std::move(maker);
            return;
        }
    }
    entries_.push_back(Entry{className, std::move(maker)});
}

bool ZoStateFactory::isRegistered(const std::string& className)
{
    return std::any_of(
        entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.name == className && entry.maker; });
}

std::shared_ptr<ZoState> ZoStateFactory::create(const std::string& className)
{
    for (const Entry& entry : entries_) {
        if (entry.name == className && entry.maker) {
            std::shared_ptr<ZoState> state = entry.maker();
            if (!state)
                ZoLogger::writeDebugLog("ZoStateFactory: the maker of \"" + className + "\" made no state");
            return state;
        }
    }
    ZoLogger::writeDebugLog(
        "ZoStateFactory: no state class \"" + className + "\" is registered; the screen or dialog is not opened");
    return nullptr;
}

void ZoStateFactory::resetForTests()
{
    entries_.clear();
}

} // namespace zokr

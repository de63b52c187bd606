// The one registry of screens and dialogs by class name. Main fills it at start-up, so that a lower
// layer can open a screen of a higher one (the title screen from the engine's switch, dialogs from
// the connection) without knowing its class.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zokr {

class ZoState;

class ZoStateFactory {
public:
    using Maker = std::function<std::shared_ptr<ZoState>()>;

    // A later registration under the same name replaces the earlier one.
    static void registerState(const std::string& className, Maker maker);
    static bool isRegistered(const std::string& className);
    // A new state of that class; none, with a log line saying so, when nothing is registered under it.
    static std::shared_ptr<ZoState> create(const std::string& className);
    static void resetForTests();

private:
    struct Entry {
        std::string name;
        Maker maker;
    };
    static inline std::vector<Entry> entries_;
};

} // namespace zokr

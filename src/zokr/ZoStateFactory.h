// The one registry of screens and dialogs by class name. Main fills it at start-up, so that a lower
// layer can open a screen of a higher one (the title screen from the engine's switch, dialogs from
// the connection) and a screen can open one of another feature folder without knowing its class.
// A state may be made with an argument (what its constructor or its show takes); the maker reads
// it as the type it expects.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zokr {

class ZoState;

class ZoStateFactory {
public:
    using Maker = std::function<std::shared_ptr<ZoState>()>;
    using ArgumentMaker = std::function<std::shared_ptr<ZoState>(const std::any& argument)>;

    // A later registration under the same name replaces the earlier one. A maker without an
    // argument ignores whatever argument the state is asked for with.
    static void registerState(const std::string& className, Maker maker);
    static void registerState(const std::string& className, ArgumentMaker maker);
    // A maker of states that take an argument of type A: make(const A&) runs only for an argument
    // of exactly that type.
    template <class A, class Fn> static void registerStateTaking(const std::string& className, Fn make)
    {
        registerState(className, ArgumentMaker([className, make](const std::any& argument) -> std::shared_ptr<ZoState> {
            const A* value = argumentAs<A>(className, argument);
            return value ? make(*value) : nullptr;
        }));
    }
    static bool isRegistered(const std::string& className);
    // A new state of that class; none, with a log line saying so, when nothing is registered under
    // it or its maker refuses the argument.
    static std::shared_ptr<ZoState> create(const std::string& className, const std::any& argument = {});
    // The argument as the type a maker of that class expects; none, with a log line, when it is
    // missing or of another type.
    template <class A> static const A* argumentAs(const std::string& className, const std::any& argument)
    {
        if (const A* value = std::any_cast<A>(&argument))
            return value;
        logWrongArgument(className, argument);
        return nullptr;
    }
    static void resetForTests();

private:
    struct Entry {
        std::string name;
        ArgumentMaker maker;
    };
    static void logWrongArgument(const std::string& className, const std::any& argument);
    static inline std::vector<Entry> entries_;
};

} // namespace zokr

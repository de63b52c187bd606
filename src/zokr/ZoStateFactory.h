// The one registry of screens and dialogs by class name. Main fills it at start-up, so that a lower
// layer can open a screen of a higher one (the title screen from the engine's switch, dialogs from
// the connection) and a screen can open one of another feature folder without knowing its class.
// A state may be made with an argument (what its constructor or its show takes); the maker reads
// it as the type it expects. A class that opens others by name lists them in a static constexpr
// `SEATS` array; a registration whose maker returns that class keeps the list, so that a test can
// check every seat of every registered screen.
#pragma once

#include "platform/process/ProcessReset.h"

#include <algorithm>
#include <any>
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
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
    // The same for a maker that returns its own class (make() or make(const std::any&)), whose
    // SEATS, when it declares them, are kept with the registration.
    template <class Fn> static void registerState(const std::string& className, Fn make)
    {
        if constexpr (std::is_invocable_v<Fn&>) {
            registerState(className, Maker(std::move(make)));
            keepSeats(className, seatsOf<typename Made<std::invoke_result_t<Fn&>>::type>());
        } else {
            registerState(className, ArgumentMaker(std::move(make)));
            keepSeats(className, seatsOf<typename Made<std::invoke_result_t<Fn&, const std::any&>>::type>());
        }
    }
    // A maker of states that take an argument of type A: make(const A&) runs only for an argument
    // of exactly that type.
    template <class A, class Fn> static void registerStateTaking(const std::string& className, Fn make)
    {
        registerState(className, ArgumentMaker([className, make](const std::any& argument) -> std::shared_ptr<ZoState> {
            const A* value = argumentAs<A>(className, argument);
            return value ? make(*value) : nullptr;
        }));
        keepSeats(className, seatsOf<typename Made<std::invoke_result_t<Fn&, const A&>>::type>());
    }
    // A class that opens itself, now or once what it needs has come (a shop that first asks a
    // store for its prices): open(const A&) runs for an argument of exactly that type, and create
    // then gives no state, which is no fault of the caller's.
    template <class A, class Fn> static void registerOpenerTaking(const std::string& className, Fn open)
    {
        registerState(className, ArgumentMaker([className, open](const std::any& argument) -> std::shared_ptr<ZoState> {
            if (const A* value = argumentAs<A>(className, argument))
                open(*value);
            return nullptr;
        }));
        markOpener(className);
    }
    static bool isRegistered(const std::string& className);
    // Every class registered, in the order of its first registration.
    static std::vector<std::string> registeredClasses();
    // The seats the class's registration kept: the classes it opens by name; none when its maker
    // returns a class that lists none.
    static std::vector<std::string> seatsOf(const std::string& className);

    // One SEATS array made of a screen's own seats and those of the parts that open screens for it
    // (its modes, its arrival chain).
    template <std::size_t... N> static constexpr auto joinSeats(const std::array<const char*, N>&... lists)
    {
        std::array<const char*, (N + ...)> all{};
        std::size_t at = 0;
        ((std::copy(lists.begin(), lists.end(), all.begin() + std::ptrdiff_t(at)), at += N), ...);
        return all;
    }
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
    static inline const plat::ProcessReset processReset{&resetForTests};

private:
    struct Entry {
        std::string name;
        ArgumentMaker maker;
        std::vector<std::string> seats;
        // Its maker opens the class itself and never gives a state.
        bool opener = false;
    };
    // The class a maker's result names; a maker that answers anything but a shared_ptr of its class
    // (nullptr, a base) lends no seats.
    template <class Result> struct Made {
        using type = void;
    };
    template <class State> struct Made<std::shared_ptr<State>> {
        using type = State;
    };
    template <class State> static std::vector<std::string> seatsOf()
    {
        if constexpr (!std::is_void_v<State> && requires { State::SEATS; })
            return std::vector<std::string>(std::begin(State::SEATS), std::end(State::SEATS));
        else
            return {};
    }
    static void keepSeats(const std::string& className, std::vector<std::string> seats);
    static void markOpener(const std::string& className);
    static void logWrongArgument(const std::string& className, const std::any& argument);
    static inline std::vector<Entry> entries_;
};

} // namespace zokr

/*
 * Keeps one list of makers by class name and runs the matching one when a state is asked for.
 * Registering comes first: the header's templates store the maker, then attach seats or the opener
 * mark to the entry that now exists. Lookups go through the list in order and pass over entries
 * whose maker is empty.
 */
#include "zokr/ZoStateFactory.h"

#include "zokr/ZoLogger.h"
#include "zokr/ZoState.h"

#include <algorithm>

namespace zokr {

void ZoStateFactory::registerState(const std::string& className, Maker maker)
{
    ArgumentMaker wrapped;
    // An empty maker has to stay empty: wrapped in the lambda it would count as registered and
    // throw std::bad_function_call when run.
    if (maker)
        wrapped = [maker = std::move(maker)](const std::any&) { return maker(); };
    registerState(className, std::move(wrapped));
}

void ZoStateFactory::registerState(const std::string& className, ArgumentMaker maker)
{
    // Replacing in place keeps the entry's position, so registering A, B and A again still lists
    // A, B. Seats and the opener mark are wiped here, which is why they must be set after this
    // call.
    for (Entry& entry : entries_) {
        if (entry.name == className) {
            // A later registration lists its own seats, if any.
            entry.maker = std::move(maker);
            entry.seats.clear();
            entry.opener = false;
            return;
        }
    }
    entries_.push_back(Entry{className, std::move(maker), {}});
}

void ZoStateFactory::keepSeats(const std::string& className, std::vector<std::string> seats)
{
    // A name without an entry is ignored; no entry is made for it.
    for (Entry& entry : entries_)
        if (entry.name == className)
            entry.seats = std::move(seats);
}

void ZoStateFactory::markOpener(const std::string& className)
{
    for (Entry& entry : entries_)
        if (entry.name == className)
            entry.opener = true;
}

std::vector<std::string> ZoStateFactory::registeredClasses()
{
    std::vector<std::string> names;
    for (const Entry& entry : entries_)
        if (entry.maker)
            names.push_back(entry.name);
    return names;
}

std::vector<std::string> ZoStateFactory::seatsOf(const std::string& className)
{
    for (const Entry& entry : entries_)
        if (entry.name == className)
            return entry.seats;
    return {};
}

bool ZoStateFactory::isRegistered(const std::string& className)
{
    return std::any_of(
        entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.name == className && entry.maker; });
}

std::shared_ptr<ZoState> ZoStateFactory::create(const std::string& className, const std::any& argument)
{
    for (const Entry& entry : entries_) {
        if (entry.name == className && entry.maker) {
            std::shared_ptr<ZoState> state = entry.maker(argument);
            // An opener gives no state even when it succeeds, so only other makers are reported. A
            // maker from registerStateTaking that gets a wrong argument leaves two log lines: one
            // from logWrongArgument, then this one.
            if (!state && !entry.opener)
                ZoLogger::writeDebugLog("ZoStateFactory: the maker of \"" + className + "\" made no state");
            return state;
        }
    }
    ZoLogger::writeDebugLog(
        "ZoStateFactory: no state class \"" + className + "\" is registered; the screen or dialog is not opened");
    return nullptr;
}

void ZoStateFactory::logWrongArgument(const std::string& className, const std::any& argument)
{
    // The type's name is the compiler's, which is enough for the maintainer who mixed them up.
    ZoLogger::writeDebugLog("ZoStateFactory: \"" + className + "\" was asked for with "
                            + (argument.has_value() ? std::string("an argument of type ") + argument.type().name()
                                                    : std::string("no argument"))
                            + ", not the one its maker takes; the screen or dialog is not opened");
}

void ZoStateFactory::resetForTests()
{
    entries_.clear();
}

} // namespace zokr

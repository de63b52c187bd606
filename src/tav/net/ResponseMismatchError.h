// Raised by a reply handler when a reply has a shape or a code it does not expect; the
// connection's error path reports it and sends the player to the title screen.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace tav {

class Value;

class ResponseMismatchError : public std::runtime_error {
public:
    explicit ResponseMismatchError(const std::string& message = "")
        : std::runtime_error("ResponseMismatchError: " + message)
        , message_(message)
    {
    }

    const std::string& message() const { return message_; }

    // How a reply's value appears in these messages: numbers as they are, anything that may
    // carry an account's secrets (texts, byte strings, lists) by its kind and size only.
    static std::string describe(const Value& value);

    // The one rule for a reward's items and the server's value of each (a stage or mode finish, the
    // login present, an opened cube): a reply with fewer values than items is of another shape,
    // refused when it arrives, before anything of it is credited or shown.
    static void requireItemValues(size_t items, size_t values, const std::string& what)
    {
        if (values < items)
            throw ResponseMismatchError(what + ", " + std::to_string(items) + " items with " + std::to_string(values)
                                        + " values");
    }

private:
    std::string message_;
};

} // namespace tav

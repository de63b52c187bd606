// The connection's own loading dialog (busy icon, optional curtain) and the message dialogs it
// shows inside it. Kinds are those of the message dialog: 1 check, 2 confirm, 10 error,
// 11 connection error, 12 connection error at login, 20 the publisher's connection error at login.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tav {

class ConnectionDialog {
public:
    static constexpr int TYPE_MESSAGE_CHECK = 1;
    static constexpr int TYPE_MESSAGE_CONFIRM = 2;
    static constexpr int TYPE_ERROR = 10;
    static constexpr int TYPE_CONNECTION_ERROR = 11;
    static constexpr int TYPE_CONNECTION_ERROR_ATLOGIN = 12;
    static constexpr int TYPE_CONNECTION_ERROR_ATTOVAONELLOGIN = 20;
    // The curtain colour of the connection's loading dialog: black at alpha 0x80.
    static constexpr uint32_t CURTAIN_COLOR = 0x80000000;

    virtual ~ConnectionDialog() = default;

    // Ignored when open.
    virtual void open(bool useCurtain) = 0;
    // Ignored when closed; also removes a message dialog shown inside.
    virtual void close() = 0;
    virtual bool isOpened() const = 0;
    // Opens the dialog when closed; the callback gets 0 for the first button, 1 for the second.
    // No title means the kind's default title; an empty one means none. Size -1 is the default.
    virtual void showMessageDialog(int kind, const std::string& message, std::function<void(int)> callback,
                                   std::optional<std::string> title = std::nullopt, int messageSize = -1) = 0;
};

} // namespace tav

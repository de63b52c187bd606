// Writing one mail or guild invitation to another player: the length is checked as it is typed,
// OK sends it, and only a mail the server took is reported to the caller, who keeps the copy.
#pragma once

#include "tav/data/arguments/MessageInputArguments.h"
#include "tav/friends/map/TextFormDialog.h"

#include <memory>
#include <string>

namespace tav {

class MessageInputPopupDialog : public TextFormDialog {
public:
    static constexpr const char* CLASS_NAME = "MessageInputPopupDialog";

    explicit MessageInputPopupDialog(MessageInputArguments arguments);
    static std::shared_ptr<MessageInputPopupDialog> show(MessageInputArguments arguments);

    // The error of a text of that many characters, empty when it may be sent.
    static std::string lengthErrorOf(const std::string& text);

protected:
    std::string title() const override;
    std::string description() const override;
    int maxCharacters() const override;
    std::string lengthError(const std::string& text) const override { return lengthErrorOf(text); }
    void send(const std::string& text) override;

private:
    MessageInputArguments arguments_;
};

} // namespace tav

// Changing the player's profile comment, which other players see on their lists: checked for its
// length as it is typed, on one line, and kept only once the server accepted it.
#pragma once

#include "tav/data/arguments/CommentInputArguments.h"
#include "tav/friends/map/TextFormDialog.h"

#include <memory>
#include <string>

namespace tav {

class CommentInputPopupDialog : public TextFormDialog {
public:
    static constexpr const char* CLASS_NAME = "CommentInputPopupDialog";

    explicit CommentInputPopupDialog(CommentInputArguments arguments);
    static std::shared_ptr<CommentInputPopupDialog> show(std::function<void(const std::string&)> callback,
                                                         const std::string& comment);
    static std::string deleteBR(const std::string& text);
    static std::string lengthErrorOf(const std::string& text);

protected:
    std::string title() const override;
    std::string description() const override;
    int maxCharacters() const override;
    std::string lengthError(const std::string& text) const override { return lengthErrorOf(text); }
    void send(const std::string& text) override;
    bool backKeyCancels() const override { return true; }
    std::string initialText() const override { return arguments_.comment; }

private:
    CommentInputArguments arguments_;
};

} // namespace tav

// The code display of the take-over issue: the code the server issued, and a new mail of the
// player's mail client that carries it. The password the player chose is neither shown nor put
// into the mail: it stays what the player keeps in mind.
#pragma once

#include "tav/title/AccountDialog.h"

#include <memory>
#include <string>

namespace tav {

class PictureButton;

class TakeOverCodeIssueDialog : public AccountDialog {
public:
    static constexpr double WIDTH = 660;
    static constexpr double HEIGHT = 410;
    // What stands where the password would.
    static constexpr const char* PASSWORD_MASK = "********";

    explicit TakeOverCodeIssueDialog(std::string code);

    void create() override;

    // "mailto:?subject=…&body=…", both percent-encoded as UTF-8.
    std::string mailUrl() const;

    const std::shared_ptr<PictureButton>& sendButton() const { return sendButton_; }
    const std::shared_ptr<PictureButton>& closeButton() const { return closeButton_; }

private:
    std::string code_;
    std::shared_ptr<PictureButton> sendButton_;
    std::shared_ptr<PictureButton> closeButton_;
};

} // namespace tav

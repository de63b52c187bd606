// The publisher edition's yes-or-no question at the title screen: OK and Cancel, and a "MORE GAME"
// button that opens the publisher's page in the platform's store and leaves the question open.
#pragma once

#include "tav/title/AccountDialog.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tav {

class PictureButton;
class TextButton;

class TovanelMessageDialog : public AccountDialog {
public:
    static constexpr double WIDTH = 560;
    static constexpr double HEIGHT = 408;
    static constexpr const char* MORE_GAME = "MORE GAME";

    // The answer: 0 OK, 1 Cancel (and the back key), once the dialog has closed.
    TovanelMessageDialog(std::string message, std::function<void(int)> callback,
                         std::optional<std::string> title = std::nullopt);

    void create() override;

    const std::string& title() const { return title_; }
    // The store page "MORE GAME" opens on this platform; empty for none.
    static std::string storeAddress();

    const std::shared_ptr<PictureButton>& okButton() const { return okButton_; }
    const std::shared_ptr<PictureButton>& cancelButton() const { return cancelButton_; }
    const std::shared_ptr<TextButton>& moreGameButton() const { return moreGameButton_; }

private:
    void answer(int choice);

    std::string message_;
    std::function<void(int)> callback_;
    std::string title_;
    std::shared_ptr<PictureButton> okButton_;
    std::shared_ptr<PictureButton> cancelButton_;
    std::shared_ptr<TextButton> moreGameButton_;
};

} // namespace tav

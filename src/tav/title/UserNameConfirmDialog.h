// The question whether the typed name is the one to play under: OK answers 0, cancel 1, each after
// the dialog has closed.
#pragma once

#include "zokr/ZoState.h"

#include "platform/bitmap/Bitmap.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace tav {

class PictureButton;
class UiLoads;

class UserNameConfirmDialog : public zokr::ZoState {
public:
    using Callback = std::function<void(int)>;

    UserNameConfirmDialog(std::string name, Callback callback);
    static std::shared_ptr<UserNameConfirmDialog> show(const std::string& name, Callback callback);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    const std::string& name() const { return name_; }
    const std::shared_ptr<PictureButton>& okButton() const { return ok_; }
    const std::shared_ptr<PictureButton>& cancelButton() const { return cancel_; }

private:
    void answer(int choice);

    std::string name_;
    Callback callback_;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<PictureButton> ok_;
    std::shared_ptr<PictureButton> cancel_;
};

} // namespace tav

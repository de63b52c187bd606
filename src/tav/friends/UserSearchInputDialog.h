// The text of a player search, by name (any characters) or by id (digits only), typed through the
// platform's text input; OK sends the search and hands its answer to the caller.
#pragma once

#include "tav/data/compati/UserProfileData.h"

#include "zokr/ZoState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tav {

class NativeInputField;
class PictureButton;
class UiLoads;

class UserSearchInputDialog : public zokr::ZoState {
public:
    static constexpr int32_t MODE_NAME = 1;
    static constexpr int32_t MODE_UID = 2;
    static constexpr int MAX_CHARACTERS = 10;
    static constexpr int WINDOW_WIDTH = 560;
    static constexpr int WINDOW_HEIGHT = 340;
    static constexpr int BUTTON_WIDTH = 210;
    static constexpr int BUTTON_HEIGHT = 81;

    using Profiles = std::vector<std::shared_ptr<UserProfileData>>;
    using ResultCallback = std::function<void(const std::optional<Profiles>& list, int32_t selection)>;

    UserSearchInputDialog(int32_t mode, ResultCallback callback);
    static std::shared_ptr<UserSearchInputDialog> show(int32_t mode, ResultCallback callback);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    const std::shared_ptr<NativeInputField>& field() const { return field_; }
    const std::shared_ptr<PictureButton>& okButton() const { return ok_; }
    const std::shared_ptr<PictureButton>& cancelButton() const { return cancel_; }

private:
    void search();

    int32_t mode_;
    ResultCallback callback_;
    bool publisher_ = false;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<NativeInputField> field_;
    std::shared_ptr<PictureButton> ok_;
    std::shared_ptr<PictureButton> cancel_;
};

} // namespace tav

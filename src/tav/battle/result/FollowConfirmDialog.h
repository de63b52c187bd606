// The prompt of the supporter follow step: the supporter's profile and a question by how the two
// players follow each other. A player who already follows the supporter may instead be offered a
// short greeting to send, where the settings switch that on, typed into a text-input field. It
// closes itself at once and reports the choice: 0 to follow, 1 for anything else.
#pragma once

#include "tav/data/compati/UserProfileData.h"

#include "zokr/ZoState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zokr {
class ZoSprite;
}

namespace tav {

class NativeInputField;
class PictureButton;
class UiLoads;
class ZoTextLabel;

class FollowConfirmDialog : public zokr::ZoState {
public:
    static constexpr const char* CLASS_NAME = "FollowConfirmDialog";
    static constexpr int CHOICE_FOLLOW = 0;
    static constexpr int CHOICE_OTHER = 1;
    static constexpr int32_t RULEFLAG_PRESENT_FOLLOW_MUTUAL = 2;
    static constexpr size_t SUPPORTOR_PRENSET_MESSAGE_LENGTH_MIN = 2;
    static constexpr size_t SUPPORTOR_PRENSET_MESSAGE_LENGTH_MAX = 15;
    static constexpr int WINDOW_WIDTH = 580;
    static constexpr int WINDOW_HEIGHT = 440;
    static constexpr double WINDOW_RAISE = 40;
    static constexpr uint32_t BACKDROP_COLOR = 0x77000000;
    static constexpr uint32_t FOLLOWER_BAND = 0xFFFFF2B3;
    static constexpr uint32_t PLAIN_BAND = 0xFFEBF2F2;
    static constexpr uint32_t ERROR_COLOR = 0xFFFF4C4C;
    static constexpr int BUTTON_WIDTH = 210;
    static constexpr int BUTTON_HEIGHT = 81;
    static constexpr uint32_t INPUT_LOCK_MS = 1000;

    using Callback = std::function<void(int choice)>;
    struct Arguments {
        std::shared_ptr<UserProfileData> profile;
        bool isMaxFollowNum = false;
        Callback callback;
    };

    enum class Buttons { YesNo, Check, SendNo };
    struct Prompt {
        std::string titleKey;
        std::string descKey;
        Buttons buttons;
    };
    // What the prompt asks, by the supporter's follow state (any value but 1 to 3 counts as 0).
    static Prompt promptOf(int32_t followState, bool isMaxFollowNum, bool greetingMode);
    static bool greetingModeOf(int32_t followState);
    static bool sendable(const std::string& text);

    explicit FollowConfirmDialog(Arguments arguments);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    // The greeting field's change of text: held to its longest, and the send button follows.
    void inputText(const std::string& text);
    // The greeting's text-input field; none outside greeting mode.
    const std::shared_ptr<NativeInputField>& greetingField() const { return field_; }

    const Prompt& prompt() const { return prompt_; }
    bool greetingMode() const { return greetingMode_; }
    const std::string& greetingText() const { return greeting_; }
    const std::string& errorLine() const { return error_; }
    bool fieldVisible() const { return fieldVisible_; }
    // The confirming button (yes, send or check) and the no button (none with check alone).
    const std::shared_ptr<PictureButton>& confirmButton() const { return confirm_; }
    const std::shared_ptr<PictureButton>& noButton() const { return no_; }

private:
    void close(int choice);
    void send();
    std::shared_ptr<PictureButton> makeButton(const char* caption, const char* plate, int soundType);
    void drawGreeting();

    Arguments arguments_;
    bool greetingMode_;
    Prompt prompt_;
    std::shared_ptr<UiLoads> loads_;
    std::string greeting_;
    std::string error_;
    bool fieldVisible_ = false;
    bool closed_ = false;
    std::shared_ptr<zokr::ZoSprite> window_;
    std::shared_ptr<NativeInputField> field_;
    std::shared_ptr<ZoTextLabel> errorLabel_;
    std::shared_ptr<PictureButton> confirm_;
    std::shared_ptr<PictureButton> no_;
};

} // namespace tav

// The guild chat's input: a window with a field of several lines for up to 120 characters, and
// send and cancel. The board makes it once and shows it again for every line: closing it only
// hides its field, so the board ends it for good with the screen. Send hands on the text without
// its line breaks (only while 1 to 120 units remain), cancel hands on none.
#pragma once

#include "zokr/ZoState.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tav {

class NativeInputField;
class TextButton;
class UiLoads;

class GuildChatInputPanel : public zokr::ZoState {
public:
    static constexpr int MAX_CHARACTERS = 120;
    static constexpr int WINDOW_WIDTH = 640;
    static constexpr int WINDOW_HEIGHT = 470;
    static constexpr int FORM_WIDTH = 560;
    static constexpr int FORM_HEIGHT = 190;
    // The platform's field is this much taller than the area it lies over.
    static constexpr double FIELD_HEIGHT_FACTOR = 1.25;
    static constexpr int AREA_HEIGHT = 140;
    static constexpr int BUTTON_WIDTH = 210;
    static constexpr int BUTTON_HEIGHT = 81;

    using Callback = std::function<void(const std::optional<std::string>& text)>;

    explicit GuildChatInputPanel(Callback callback);

    bool isLoaded() const override;
    // Builds the window and its field, hidden.
    void setup();
    // Shown, its field visible with the keyboard.
    void revive();
    // Hidden, send disabled.
    void destroy();
    // Closing the state: the field hides, the panel stays for the next line.
    void dispose() override;
    // Ends the panel and its field.
    void disposeGuildChatInputPanel();

    // Whether the text may be sent: 1 to 120 units once line breaks are removed.
    static bool sendable(const std::string& text);
    static std::string deleteBR(const std::string& text);

    bool built() const { return built_; }
    const std::string& titleText() const { return title_; }
    const std::shared_ptr<NativeInputField>& field() const { return field_; }
    const std::shared_ptr<TextButton>& sendButton() const { return send_; }
    const std::shared_ptr<TextButton>& cancelButton() const { return cancel_; }

private:
    void changed();
    void sendPressed();
    void cancelPressed();
    void clearText();

    Callback callback_;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<NativeInputField> field_;
    std::shared_ptr<TextButton> send_;
    std::shared_ptr<TextButton> cancel_;
    std::string title_;
    bool built_ = false;
    bool ended_ = false;
};

} // namespace tav

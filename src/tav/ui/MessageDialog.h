// The game's one modal message box. The kind alone fixes the buttons and their caption pictures,
// the window, the default title and the text colours; the caller gives the message, the answer
// callback (0 for the confirming button, 1 for the other) and optionally a title, a mail window
// colour, a picture, a scrolling text area, font sizes and extra size. It is either pushed as a
// state of its own (show) or built inside a loading dialog, which has it answer above a pending
// request.
#pragma once

#include "tav/ui/MessageDialogBodyTextGroup.h"

#include "zokr/ZoState.h"

#include "platform/bitmap/Bitmap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zokr {
class ZoSprite;
}

namespace tav {

class PictureButton;
class UiLoads;

class MessageDialog : public zokr::ZoState {
public:
    static constexpr int TYPE_MESSAGE = 0;
    static constexpr int TYPE_MESSAGE_CHECK = 1;
    static constexpr int TYPE_MESSAGE_CONFIRM = 2;
    static constexpr int TYPE_MESSAGE_REDRAW = 3;
    static constexpr int TYPE_SYSTEMMAIL_URL = 5;
    static constexpr int TYPE_SYSTEMMAIL_MESSAGE = 6;
    static constexpr int TYPE_SYSTEMMAIL_REVIEW = 7;
    static constexpr int TYPE_SYSTEMMAIL_TWITTER = 8;
    static constexpr int TYPE_ERROR = 10;
    static constexpr int TYPE_CONNECTION_ERROR = 11;
    static constexpr int TYPE_CONNECTION_ERROR_ATLOGIN = 12;
    static constexpr int TYPE_CONNECTION_ERROR_DOWNLOAD = 13;
    static constexpr int TYPE_SYSTEMMAIL_REVIEW_CONFIRM = 15;
    static constexpr int TYPE_SYSTEMMAIL_OPINION = 16;
    static constexpr int TYPE_DAILY_MISSION = 17;
    static constexpr int TYPE_GACHA_LUCKYCHANCE = 18;
    static constexpr int TYPE_TOVANEL_POLICY = 19;
    static constexpr int TYPE_CONNECTION_ERROR_ATTOVAONELLOGIN = 20;
    static constexpr int TYPE_MESSAGE_CONFIRM_YESNO = 21;
    static constexpr int TYPE_NETWORK_CONNECTION_ERROR = 22;

    static constexpr int TYPE_DIALOG_NORMAL = 0;
    static constexpr int TYPE_DIALOG_WITHIMAGE = 1;

    static constexpr int BUTTON_WIDTH = 210;
    static constexpr int BUTTON_HEIGHT = 81;
    static constexpr int DEFAULT_MESSAGE_FONT_SIZE = 25;
    static constexpr uint32_t VEIL_COLOR = 0x77000000;

    using Callback = std::function<void(int choice)>;

    // The list of new daily missions shown by kind 17, made by the menu subsystem: a group sized
    // 730 x 420 whose setup() builds the entries and a scroll bar. Main installs the maker; without
    // one the dialog shows its window and button only.
    class MissionList {
    public:
        virtual ~MissionList() = default;
        virtual std::shared_ptr<zokr::ZoGroup> group() = 0;
        virtual void setup() = 0;
        virtual void dispose() = 0;
    };
    static inline std::function<std::shared_ptr<MissionList>()> missionListMaker;

    // What the kind fixes; captions are per-language UI pictures, none where there is no button.
    struct KindLook {
        std::string okCaption;
        std::optional<std::string> cancelCaption;
        // The key of the default title; none where the kind shows no title at all.
        std::optional<std::string> titleKey;
        std::string windowImage;
        uint32_t titleColor;
        uint32_t messageColor;
        uint32_t textAreaColor;
    };
    static KindLook lookOf(int kind, int bgType = 0);

    MessageDialog(int kind, std::string message, Callback callback, std::optional<std::string> title,
                  std::function<void()> closeFunc = {}, int bgType = 0, std::optional<std::string> imagePath = {},
                  bool useScrollTextArea = false, int messageFontSize = -1, int titleFontSize = 35,
                  int addWidth = 0, int addHeight = 0);

    // Pushes a dialog that pops itself before it answers, behind the loading protocol.
    static std::shared_ptr<MessageDialog> show(int kind, const std::string& message, Callback callback,
                                               std::optional<std::string> title = std::nullopt, int bgType = 0,
                                               std::optional<std::string> imagePath = std::nullopt,
                                               bool useScrollTextArea = false, int messageFontSize = -1,
                                               int titleFontSize = 35, int addWidth = 0, int addHeight = 0);

    // Replaces the answer callback (a loading dialog wraps it around the embedded dialog).
    void setCallback(Callback callback) { callback_ = std::move(callback); }

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    int kind() const { return kind_; }
    int dialogType() const { return imagePath_ ? TYPE_DIALOG_WITHIMAGE : TYPE_DIALOG_NORMAL; }
    const std::string& title() const { return title_; }
    const std::string& message() const { return message_; }
    double dialogWidth() const { return width_; }
    double dialogHeight() const { return height_; }
    // The window's top-left corner on the canvas; set by create().
    double windowX() const { return windowX_; }
    double windowY() const { return windowY_; }
    // The veil with the window drawn into it; set by create().
    const std::shared_ptr<zokr::ZoSprite>& background() const { return background_; }
    const std::shared_ptr<PictureButton>& okButton() const { return okButton_; }
    const std::shared_ptr<PictureButton>& cancelButton() const { return cancelButton_; }
    const std::shared_ptr<MessageDialogBodyTextGroup>& bodyGroup() const { return body_; }
    const std::shared_ptr<MissionList>& missionList() const { return missionList_; }

private:
    void answer(int choice);
    plat::Bitmap drawWindow(const KindLook& look);
    std::shared_ptr<PictureButton> makeButton(bool ok, int soundType);

    int kind_;
    std::string message_;
    Callback callback_;
    std::string title_;
    std::function<void()> closeFunc_;
    int bgType_;
    std::optional<std::string> imagePath_;
    bool useScrollTextArea_;
    int messageFontSize_;
    int titleFontSize_;
    int addWidth_;
    int addHeight_;
    double width_ = 0;
    double height_ = 0;
    double windowX_ = 0;
    double windowY_ = 0;

    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<MessageDialogBodyTextGroup> body_;
    std::shared_ptr<MissionList> missionList_;
    std::shared_ptr<zokr::ZoSprite> background_;
    std::shared_ptr<PictureButton> okButton_;
    std::shared_ptr<PictureButton> cancelButton_;
};

} // namespace tav

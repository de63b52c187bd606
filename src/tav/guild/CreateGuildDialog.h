// The guild form: creating a guild (name, flag, comment, board listing, keyword), or re-making the
// player's own guild, where everything but the name can change. The flag is designed in the flag
// editor; the form sends the guild record and hands the result to its caller.
#pragma once

#include "tav/data/compati/GuildData.h"
#include "tav/data/compati/GuildFlagData.h"

#include "zokr/ZoState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tav {

class GuildFlagContainer;
class PictureButton;
class SmallCheckBox;
class TextButton;
class UiLoads;

class CreateGuildDialog : public zokr::ZoState {
public:
    static constexpr const char* CLASS_NAME = "CreateGuildDialog";
    static constexpr int32_t TYPE_CREATE = 0;
    static constexpr int32_t TYPE_REMAKE = 1;
    static constexpr int WINDOW_WIDTH = 860;
    static constexpr int WINDOW_HEIGHT = 620;

    // After a creation with none, after a re-make with the guild as the server now has it, after a
    // cancelled re-make with none.
    using Callback = std::function<void(const std::shared_ptr<GuildData>&)>;
    struct Arguments {
        int32_t type = TYPE_CREATE;
        Callback callback;
    };

    explicit CreateGuildDialog(Arguments arguments);
    static std::shared_ptr<CreateGuildDialog> show(int32_t type, Callback callback);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    // The record the form sends for what it holds.
    std::shared_ptr<GuildData> guildToSend() const;
    void setName(const std::string& name);
    void setComment(const std::string& comment);
    void setKeyword(const std::string& keyword);
    void setFlag(std::shared_ptr<GuildFlagData> flag);

    int32_t type() const { return arguments_.type; }
    const std::optional<std::string>& nameString() const { return guildNameString_; }
    const std::optional<std::string>& commentString() const { return guildCommentString_; }
    const std::string& keyWordString() const { return keyWordString_; }
    bool uploadToGuildBoard() const { return uploadToGuildBoardFlag_; }
    const std::shared_ptr<GuildFlagData>& flagData() const { return guildFlagData_; }
    const std::shared_ptr<GuildFlagContainer>& flagPreview() const { return preview_; }
    const std::shared_ptr<TextButton>& nameField() const { return nameField_; }
    const std::shared_ptr<TextButton>& commentField() const { return commentField_; }
    const std::shared_ptr<TextButton>& keywordField() const { return keywordField_; }
    const std::shared_ptr<TextButton>& flagButton() const { return flagButton_; }
    const std::shared_ptr<SmallCheckBox>& boardCheckBox() const { return boardBox_; }
    const std::shared_ptr<TextButton>& okButton() const { return ok_; }
    const std::shared_ptr<PictureButton>& cancelButton() const { return cancel_; }

private:
    void refreshField(TextButton& field, const std::optional<std::string>& text, int32_t max, bool grey);
    void refreshFields();
    void pressOk();
    void sendCreate(const std::shared_ptr<GuildData>& guild);
    void sendRemake(const std::shared_ptr<GuildData>& guild);
    void cancel();

    Arguments arguments_;
    std::shared_ptr<GuildData> guildData_;
    std::optional<std::string> guildNameString_;
    std::optional<std::string> guildCommentString_;
    std::string keyWordString_;
    bool uploadToGuildBoardFlag_ = true;
    std::shared_ptr<GuildFlagData> guildFlagData_;
    bool sending_ = false;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<GuildFlagContainer> preview_;
    std::shared_ptr<TextButton> nameField_;
    std::shared_ptr<TextButton> commentField_;
    std::shared_ptr<TextButton> keywordField_;
    std::shared_ptr<TextButton> flagButton_;
    std::shared_ptr<SmallCheckBox> boardBox_;
    std::shared_ptr<TextButton> ok_;
    std::shared_ptr<PictureButton> cancel_;
};

} // namespace tav

// The guild menu of a player in no guild, opened by the world map's guild button: creating a guild
// (from the rank the rules ask for) or looking through the guild board. Once a guild was created or
// joined from it, it closes, logs in again (the login carries the new guild) and reloads the player.
#pragma once

#include "tav/data/arguments/FriendDialogArguments.h"

#include "zokr/ZoState.h"

#include <array>
#include <memory>

namespace tav {

class PictureButton;
class SwipeableGroup;
class TextButton;
class UiLoads;
class Value;

class GuildDialog : public zokr::ZoState {
public:
    static constexpr const char* CLASS_NAME = "GuildDialog";
    // The guild board, opened with its first page (a GuildListArguments of the board's folder).
    static constexpr const char* GUILD_LIST_DIALOG = "GuildListDialog";
    static constexpr std::array<const char*, 1> SEATS{GUILD_LIST_DIALOG};
    static constexpr int WINDOW_WIDTH = 620;
    static constexpr int WINDOW_HEIGHT = 420;
    static constexpr int BUTTON_WIDTH = 460;
    static constexpr int BUTTON_HEIGHT = 96;

    explicit GuildDialog(FriendDialogArguments arguments);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    // Whether a player of that rank may create a guild under the rules.
    static bool mayCreate(int32_t playerRank);
    // After a creation or a join: the menu closes, the login carries the new guild, the player is
    // reloaded; then the finish callback runs.
    void joinGuildCallback();

    const std::shared_ptr<TextButton>& createButton() const { return careateButton_; }
    const std::shared_ptr<TextButton>& guildListButton() const { return guildListButton_; }
    const std::shared_ptr<PictureButton>& closeButton() const { return close_; }

private:
    void openCreate();
    void openBoard();
    void openBoardWith(const Value& reply);
    void close();

    FriendDialogArguments arguments_;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<TextButton> careateButton_;
    std::shared_ptr<TextButton> guildListButton_;
    std::shared_ptr<PictureButton> close_;
    std::shared_ptr<SwipeableGroup> buttons_;
    bool closing_ = false;
};

} // namespace tav

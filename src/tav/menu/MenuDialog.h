// The main menu over the current screen: the player's card with the profile comment, the version,
// a two-column grid of entries that depends on the edition and the platform, and the settings'
// link banner when there is one. It stays beneath the dialogs its entries open.
#pragma once

#include "zokr/ZoState.h"

#include "platform/bitmap/Bitmap.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace tav {

class LinkBannerGroup;
class PictureButton;
class SwipeableGroup;
class UiLoads;
class ZoTextLabel;


class MenuDialog : public zokr::ZoState {
public:
    static constexpr const char* CLASS_NAME = "MenuDialog";
    static constexpr const char* WEB_VIEW_DIALOG = "WebViewDialog";
    static constexpr const char* COMMENT_DIALOG = "CommentInputPopupDialog";
    static constexpr const char* METAL_INFO_DIALOG = "MetalInfoDialog";
    static constexpr const char* ACCOUNT_INTERLOCK_DIALOG = "AccountInterlockDialog";
    static constexpr const char* TITLE_STATE = "TitleGameState";
    static constexpr std::array<const char*, 5> SEATS{WEB_VIEW_DIALOG, COMMENT_DIALOG, METAL_INFO_DIALOG,
                                                      ACCOUNT_INTERLOCK_DIALOG, TITLE_STATE};

    // The panel keeps near the canvas's top and leaves room below it for the version line.
    static constexpr int WINDOW_WIDTH = 800;
    static constexpr int WINDOW_HEIGHT = 584;
    static constexpr double WINDOW_OFFSET_Y = -24;
    static constexpr int VERSION_SIZE = 18;
    static constexpr int LIST_WIDTH = 748;
    static constexpr int LIST_HEIGHT = 376;
    static constexpr int LIST_HEIGHT_WITH_BANNER = 301;
    static constexpr int ENTRY_WIDTH = 364;
    static constexpr int ENTRY_HEIGHT = 88;
    static constexpr int ROW_PITCH = 93;
    static constexpr int COLUMN_PITCH = LIST_WIDTH - ENTRY_WIDTH;

    enum class Action {
        Info, Sound, Help, Contact, Push, Metal, Cache, Title, Credit, Graphics, Facebook, Twitter, PresentCode, Interlock
    };
    struct Entry {
        Action action;
        std::string captionKey;
        // The icon kind of the entry's button; -1 for a text button.
        int icon;
        // The address it opens, where it opens one.
        std::string url;
    };
    // What decides which entries the menu has.
    struct Situation {
        bool publisher = false;
        bool android = false;
        bool ios = false;
        std::string info, help, facebook, twitter;
        bool googleIdInterlock = false;
        bool gameCenterInterlock = false;
    };
    static Situation currentSituation();
    // The entries in grid order: left to right, then top to bottom.
    static std::vector<Entry> entriesFor(const Situation& situation);
    // Where the contact entry leads and whether the browser takes it (else the web view).
    static std::pair<std::string, bool> contactAddress();

    MenuDialog();
    static void show();

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    const std::vector<Entry>& entries() const { return entries_; }
    const std::vector<std::shared_ptr<zokr::ZoEntity>>& entryButtons() const { return entryButtons_; }
    const std::shared_ptr<SwipeableGroup>& list() const { return list_; }
    const std::shared_ptr<ZoTextLabel>& commentLabel() const { return comment_; }
    const std::shared_ptr<PictureButton>& commentButton() const { return commentButton_; }
    const std::shared_ptr<PictureButton>& closeButton() const { return close_; }
    const std::shared_ptr<LinkBannerGroup>& banners() const { return banners_; }
    const std::string& shownVersion() const { return version_; }
    // Where the version line stands on the canvas.
    const plat::PixelRect& versionRect() const { return versionRect_; }
    bool showsLeader() const { return leaderShown_; }

    // What an entry does, also without a finger.
    void run(const Entry& entry);

private:
    void clearCache();
    void editComment();

    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<LinkBannerGroup> banners_;
    std::vector<Entry> entries_;
    std::vector<std::shared_ptr<zokr::ZoEntity>> entryButtons_;
    std::shared_ptr<SwipeableGroup> list_;
    std::shared_ptr<ZoTextLabel> comment_;
    std::shared_ptr<PictureButton> commentButton_;
    std::shared_ptr<PictureButton> close_;
    std::shared_ptr<zokr::ZoGroup> leaderBox_;
    plat::PixelRect versionRect_;
    std::string version_;
    bool leaderShown_ = false;
};

} // namespace tav

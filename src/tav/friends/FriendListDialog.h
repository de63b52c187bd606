// One list of players as player rows: the players the player follows (from the menu or a map
// marker), the player's followers, or players to find: recommended ones page by page, or the
// result of a search by name or by id chosen on the side panel. Follows and unfollows made on the
// rows go into one follow batch, sent when the screen closes.
#pragma once

#include "tav/friends/map/FriendListArguments.h"
#include "tav/friends/map/FriendListItem.h"

#include "zokr/ZoState.h"

#include "platform/bitmap/Bitmap.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zokr {
class ZoSprite;
}

namespace tav {

class FriendListGroup;
class FriendSearchPanel;
class PictureButton;
class UiLoads;

class FriendListDialog : public zokr::ZoState {
public:
    static constexpr const char* CLASS_NAME = "FriendListDialog";
    static constexpr int32_t TYPE_FOLLOW = 0;
    static constexpr int32_t TYPE_FOLLOWER = 1;
    static constexpr int32_t TYPE_SEARCH = 2;
    static constexpr int32_t TYPE_MESSAGE = 3;
    static constexpr auto SEATS = FriendListItem::SEATS;
    static constexpr int WINDOW_WIDTH = 800;
    static constexpr int WINDOW_HEIGHT = 600;
    static constexpr int LIST_WIDTH = 760;
    static constexpr int LIST_HEIGHT = 440;
    static constexpr double PANEL_SPEED = 1500;
    static constexpr int32_t PANEL_DELAY_MS = 200;

    using Profiles = std::vector<std::shared_ptr<UserProfileData>>;

    FriendListDialog(FriendListArguments arguments, std::shared_ptr<const plat::Bitmap> icon = nullptr);
    static std::shared_ptr<FriendListDialog> show(FriendListArguments arguments,
                                                  std::shared_ptr<const plat::Bitmap> icon = nullptr);

    bool isLoaded() const override;
    void create() override;
    void update() override;
    void dispose() override;

    // The side panel's answer: -1 a search starts, 0 recommended players, 1 or 2 a search result.
    void onResult(const std::optional<Profiles>& list, int32_t selection);
    void nextPage();
    void backPage();

    int32_t kind() const { return arguments_.type; }
    int32_t currentPage() const { return currentPage_; }
    int32_t lastPage() const { return lastPage_; }
    size_t cachedPages() const { return pages_.size(); }
    const std::string& pageLabel() const { return pageText_; }
    const std::shared_ptr<FriendListGroup>& list() const { return list_; }
    const std::shared_ptr<FriendSearchPanel>& searchPanel() const { return panel_; }
    const std::shared_ptr<PictureButton>& nextButton() const { return next_; }
    const std::shared_ptr<PictureButton>& backButton() const { return back_; }
    const std::shared_ptr<PictureButton>& closeButton() const { return close_; }
    bool rowsDrawn() const { return rowsDrawn_; }

private:
    void showPage(int32_t page);
    void rebuild(const std::optional<Profiles>& list);
    void drawRowsWhenLoaded();
    void setPagingVisible(bool visible);
    void drawPageLabel();
    void close();

    FriendListArguments arguments_;
    std::shared_ptr<const plat::Bitmap> icon_;
    int32_t currentPage_ = 0;
    int32_t lastPage_ = 0;
    std::vector<Profiles> pages_;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<FriendListGroup> list_;
    std::shared_ptr<FriendSearchPanel> panel_;
    std::shared_ptr<PictureButton> next_;
    std::shared_ptr<PictureButton> back_;
    std::shared_ptr<PictureButton> close_;
    std::shared_ptr<zokr::ZoSprite> pageSprite_;
    std::shared_ptr<zokr::ZoGroup> barGroup_;
    std::string pageText_;
    bool rowsDrawn_ = false;
    int rebuilds_ = 0;
    double panelTarget_ = 0;
    bool panelMoving_ = false;
    bool closed_ = false;
};

} // namespace tav

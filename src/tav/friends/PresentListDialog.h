// The present box: the presents the server holds for the player, ten to a page, the newest first;
// each taken from its row or all at once, the player model changed by exactly what the server
// granted, and the rows of taken presents kept with their "received" plate until the box closes.
#pragma once

#include "tav/data/arguments/ReplyArguments.h"
#include "tav/data/compati/ReceivedSystemMailData.h"
#include "tav/friends/PresentListItem.h"

#include "tav/ui/SwipeableGroup.h"

#include "zokr/ZoState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zokr {
class ZoSprite;
}

namespace tav {

// Only shared pointers to these are held here, and std::shared_ptr accepts an incomplete type, so
// the full definitions are needed only where the objects are used.
class PictureButton;
class UiLoads;

using Presents = std::vector<std::shared_ptr<ReceivedSystemMailData>>;

// Shows one page of rows but stores neither the presents nor the flags: the owner passes them in
// again with each call. Page limits are therefore worked out from whichever list is given at that
// moment.
class PresentListGroup : public SwipeableGroup {
public:
    static constexpr int ITEM_MAX = 10;
    static constexpr int ROW_GAP = 5;
    // Ten rows with the gaps between them take 10 * 112 + 9 * 5 = 1165, far more than the dialog's
    // LIST_HEIGHT of 380, where three rows (346) fit whole.
    static constexpr int ROW_HEIGHT = 112;

    PresentListGroup(int width, int height, const Presents& shown, const std::vector<int32_t>& flags,
                     PresentListItem::Receive receive);
    void setup();
    void movePage(const Presents& shown, const std::vector<int32_t>& flags, PresentListItem::Receive receive, int step);
    // Flags mean what PresentListItem::refresh makes of them: 0 is taken, and any other value
    // leaves the present open to be taken.
    void refresh(const std::vector<int32_t>& flags);
    bool isMinPage() const { return page_ <= 0; }
    // Pages count from 0, so the last is getMaxPage() - 1. For an empty list that is -1, and page
    // 0 is then both first and last.
    bool isMaxPage(const Presents& shown) const { return page_ >= getMaxPage(shown) - 1; }
    int getPage() const { return page_; }
    // Rounds up: 0 presents give 0 pages, 10 give 1, and 11 give (11 + 9) / 10 = 2.
    static int getMaxPage(const Presents& shown) { return int((shown.size() + ITEM_MAX - 1) / ITEM_MAX); }
    bool isLoaded() const override;
    const std::vector<std::shared_ptr<PresentListItem>>& rows() const { return rows_; }
    // The rows the page fills.
    std::vector<std::shared_ptr<PresentListItem>> shownRows() const;

private:
    int page_ = 0;
    int rowsOnPage_ = 0;
    std::vector<std::shared_ptr<PresentListItem>> rows_;
};

class PresentListDialog : public zokr::ZoState {
public:
    static constexpr const char* CLASS_NAME = "PresentListDialog";
    static constexpr int WINDOW_WIDTH = 760;
    static constexpr int WINDOW_HEIGHT = 610;
    static constexpr int LIST_WIDTH = 700;
    static constexpr int LIST_HEIGHT = 380;
    static constexpr int BOX_CAPACITY = 200;
    static constexpr int32_t KEEP_DAYS = 7;

    explicit PresentListDialog(ReplyArguments arguments);
    static std::shared_ptr<PresentListDialog> show(const Value& list, std::function<void(int32_t)> callback);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    void refresh(const Presents& box);
    void getPresentCallback(const std::shared_ptr<ReceivedSystemMailData>& present);
    void getAllPresentCallback();
    static bool enableExecute(const Presents& list);
    static bool isAllMessageMail(const Presents& list);
    static bool isEvolution(const Value& robos);

    // These accessors return references to the members, so a caller that keeps one sees later
    // changes and must not use it after the dialog is gone.
    const Presents& shownList() const { return shown_; }
    const Presents& boxList() const { return box_; }
    const std::vector<int32_t>& flags() const { return flags_; }
    const std::shared_ptr<PresentListGroup>& list() const { return list_; }
    const std::shared_ptr<PictureButton>& allButton() const { return all_; }
    const std::shared_ptr<PictureButton>& backButton() const { return back_; }
    const std::shared_ptr<PictureButton>& nextButton() const { return next_; }
    const std::shared_ptr<PictureButton>& closeButton() const { return close_; }
    const std::string& countText() const { return countText_; }
    const std::string& pageText() const { return pageText_; }

private:
    void apply(const Value& reply, std::vector<int32_t>& newRobos);
    void afterReceipt(const Value& reply, bool all);
    void page(int step);
    void drawLabels();
    // The function a row calls with its present when the player takes it; for a message mail the
    // row calls it only after a confirmation.
    PresentListItem::Receive receiver();

    std::function<void(int32_t)> callback_;
    // Both lists hold shared pointers, so a present that is in both is one object, and a change
    // made through one list shows in the other.
    Presents shown_;
    Presents box_;
    std::vector<int32_t> flags_;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<PresentListGroup> list_;
    std::shared_ptr<zokr::ZoGroup> barGroup_;
    std::shared_ptr<PictureButton> all_;
    std::shared_ptr<PictureButton> back_;
    std::shared_ptr<PictureButton> next_;
    std::shared_ptr<PictureButton> close_;
    std::shared_ptr<zokr::ZoSprite> countSprite_;
    std::shared_ptr<zokr::ZoSprite> pageSprite_;
    std::string countText_;
    std::string pageText_;
};

} // namespace tav

// The guild chat's column of pages: the stored chat cut into pages with only the newest few drawn,
// new lines appended as pages of their own (the oldest page on view dropped once the cap is
// reached), the reader kept at the newest line while there, and an older page brought back each
// time the reader pulls the column down past its top.
#pragma once

#include "tav/guild/GuildMessageHistoryArrayItem.h"

#include "tav/ui/SwipeableGroup.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tav {

class GuildMessageHistoryGroup : public SwipeableGroup {
public:
    using Page = GuildMessageHistoryArrayItem;
    static constexpr int32_t INITIAL_COUNT = 3;
    static constexpr int32_t PULL_MAX = 11;
    static constexpr double PULL_START = 200;
    static constexpr double PULL_RESET = 50;
    // Pages overlap the one before by this much.
    static constexpr double OVERLAP = 60;
    // A reader this close to the newest line follows new lines.
    static constexpr double FOLLOW_SLACK = 10;

    GuildMessageHistoryGroup(int width, int height);

    void setup(const Page::Lines& lines, std::shared_ptr<const Page::Icons> icons, Page::FollowCallback follow,
               Page::MuteRefresh muteRefresh);
    void setupPanel(bool force = false);
    // Scrolls to the newest line when the pages are longer than the view.
    void setScrollBarPos();
    // Newly received lines, as pages after the last; the handler hears of the lines about members.
    void addGuildMessage(const Page::Lines& lines, Page::Handler handler = {});
    void clearList();
    bool isLoaded() const override;
    void update() override;
    void dispose() override;

    const std::vector<std::shared_ptr<Page>>& retainedPages() const { return retained_; }
    // The pages on view, oldest first.
    std::vector<std::shared_ptr<Page>> pagesOnView() const;
    size_t firstShownIndex() const { return firstShown_; }
    int32_t pageCap() const { return pageCap_; }
    int32_t pulls() const { return pulls_; }
    // How far the pages are moved down from their origin.
    double contentOffset() const { return innerOffset(); }
    bool atNewest() const;

private:
    std::shared_ptr<Page> makePage(std::optional<std::string> day, Page::Handler handler) const;
    void place();
    void bringBack();

    std::vector<std::shared_ptr<Page>> retained_;
    size_t firstShown_ = 0;
    int32_t pageCap_ = 1;
    int32_t pulls_ = 0;
    bool pulling_ = false;
    std::shared_ptr<const Page::Icons> icons_;
    Page::FollowCallback follow_;
    Page::MuteRefresh muteRefresh_;
};

} // namespace tav

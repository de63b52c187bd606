// The guild chat's column of pages: the stored chat cut into pages with only the newest few drawn,
// new lines appended as pages of their own (the oldest page on view dropped once the cap is
// reached), the reader kept at the newest line while there, and an older page brought back each
// time the reader pulls the column down past its top.
#pragma once

#include "tav/guild/GuildMessageHistoryArrayItem.h"

#include "tav/ui/SwipeableGroup.h"

#include "platform/process/ProcessReset.h"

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
    // Where the first page on view lies above the column's origin.
    static constexpr double FIRST_PAGE_Y = -45;

    GuildMessageHistoryGroup(int width, int height);

    void setup(const Page::Lines& lines, std::shared_ptr<const Page::Icons> icons, Page::FollowCallback follow,
               Page::MuteRefresh muteRefresh);
    // Places the pages, re-measures the scroll bar and keeps the reader where the follow rule says.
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
    // How many of the newest stored pages an opening draws: halved, for the rest of the run, each
    // time drawing them fails.
    static int32_t initialCount() { return initialCount_; }
    // The height, less the overlap, of the page last dropped from view; 0 before the first drop.
    double droppedHeight() const { return dropped_; }
    int32_t pulls() const { return pulls_; }
    // How far the pages are moved down from their origin.
    double contentOffset() const { return innerOffset(); }
    bool atNewest() const;

    static void resetForTests() { initialCount_ = INITIAL_COUNT; }
    static inline const plat::ProcessReset processReset{&resetForTests};

private:
    std::shared_ptr<Page> makePage(std::optional<std::string> day, Page::Handler handler) const;
    // Cuts the lines into retained pages and draws the newest; false when a drawing failed.
    bool build(const Page::Lines& lines);
    void place();
    // From the top of the first page on view to the bottom of the last, with the margins.
    double contentLength() const;
    void follow(double lengthBefore);
    // A received page drawn and shown, the oldest on view dropped at the cap; false when it could
    // not be drawn.
    bool show(const std::shared_ptr<Page>& page, const std::vector<std::shared_ptr<Page>>& onView);
    void bringBack();

    static inline int32_t initialCount_ = INITIAL_COUNT;

    std::vector<std::shared_ptr<Page>> retained_;
    size_t firstShown_ = 0;
    int32_t pageCap_ = 1;
    int32_t pulls_ = 0;
    bool pulling_ = false;
    double dropped_ = 0;
    // The length of the pages at the last re-measure of the bar.
    double measured_ = 0;
    Page::Lines stored_;
    std::shared_ptr<const Page::Icons> icons_;
    Page::FollowCallback follow_;
    Page::MuteRefresh muteRefresh_;
};

} // namespace tav

/*
 * Builds, shows and scrolls the column. retained_ holds the pages in order, oldest first, and
 * firstShown_ splits it: pages before that index keep their lines but are not drawn, pages from it
 * on are drawn and are members of the group. After lines arrive or an older page returns,
 * setupPanel() places the pages, measures them again and lets follow() correct the scroll
 * position. setup() has to come first, since makePage() hands on the icons and callbacks it
 * stores.
 */
#include "tav/guild/GuildMessageHistoryGroup.h"

#include "tav/data/GameSetting.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RuleDef.h"

#include "zokr/Zo.h"
#include "zokr/util/ZoNumber.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

namespace tav {

GuildMessageHistoryGroup::GuildMessageHistoryGroup(int w, int h)
    : SwipeableGroup(false)
{
    width = w;
    height = h;
    setSwipeRange(0, h);
    setScissorEnabled(true);
    const RuleDef* rule = GameSetting::def ? GameSetting::def->rule.get() : nullptr;
    // A cap below one would drop pages that are not there.
    pageCap_ = std::max(1, rule ? int32_t(rule->maxAddGuildLogNum) : 1);
}

std::shared_ptr<GuildMessageHistoryArrayItem> GuildMessageHistoryGroup::makePage(std::optional<std::string> day,
                                                                                  Page::Handler handler) const
{
    return std::make_shared<Page>(icons_, follow_, muteRefresh_, std::move(day), std::move(handler));
}

void GuildMessageHistoryGroup::setup(const Page::Lines& lines, std::shared_ptr<const Page::Icons> icons,
                                     Page::FollowCallback follow, Page::MuteRefresh muteRefresh)
{
    icons_ = std::move(icons);
    follow_ = std::move(follow);
    muteRefresh_ = std::move(muteRefresh);
    stored_ = lines;
    // This ends at the latest when initialCount_ has gone 3, 1, 0: with a count of 0 build() draws
    // no page and so returns true.
    while (!build(stored_)) {
        // Fewer pictures at once for the rest of the run; the cap stays at one page or more, since
        // each received page drops one on view.
        clearList();
        initialCount_ /= 2;
        pageCap_ = std::max(1, pageCap_ / 2);
    }
}

bool GuildMessageHistoryGroup::build(const Page::Lines& lines)
{
    clearList();
    Page::Lines rest = lines;
    std::optional<std::string> day;
    while (!rest.empty()) {
        // Stored lines get an empty handler, so old joins and departures are not reported again.
        // day carries the last day checked over to the next page.
        auto page = makePage(day, {});
        Page::Lines next = page->preSetup(rest);
        if (page->hasLog())
            retained_.push_back(page);
        day = page->lastedCheckDay();
        // Lines that take no space leave nothing behind them.
        if (next.size() == rest.size())
            break;
        // Reached only when the page took at least one line, so rest shrinks each round and the
        // loop ends.
        rest = std::move(next);
    }
    const size_t count = size_t(std::max(0, initialCount_));
    // With 8 pages and a count of 3 this is 5, so pages 5 to 7 are drawn; with 2 pages it is 0 and
    // both are.
    firstShown_ = retained_.size() > count ? retained_.size() - count : 0;
    for (size_t i = firstShown_; i < retained_.size(); ++i) {
        try {
            retained_[i]->setup();
        } catch (const std::exception& error) {
            zokr::Zo::logger().warn("The guild chat could not draw a page (" + std::string(error.what())
                                + "); it opens with fewer pages");
            // Pages already added stay behind here; setup() clears them before it tries again.
            return false;
        }
        add(retained_[i]);
    }
    return true;
}

std::vector<std::shared_ptr<GuildMessageHistoryArrayItem>> GuildMessageHistoryGroup::pagesOnView() const
{
    // The min keeps the range valid when retained_ is empty but firstShown_ still holds an old
    // index, as after dispose().
    return {retained_.begin() + long(std::min(firstShown_, retained_.size())), retained_.end()};
}

void GuildMessageHistoryGroup::place()
{
    double y = FIRST_PAGE_Y;
    for (const auto& page : pagesOnView()) {
        page->x = 10;
        page->y = y;
        page->setStartuped(true);
        // Pages of 800 and 500 lie at -45 and 695 (-45 + 800 - 60).
        y += page->reservedHeight() - OVERLAP;
    }
    updateBasePositions();
}

double GuildMessageHistoryGroup::contentLength() const
{
    const auto onView = pagesOnView();
    if (onView.empty())
        return 0;
    // Reads the places that place() has set, so it must run after it. Taking the distance between
    // the ends counts each overlap once: pages of 800 and 500 give 1240 plus the margins.
    return onView.back()->y + onView.back()->reservedHeight() - onView.front()->y + 2 * DEFAULT_MARGIN;
}

bool GuildMessageHistoryGroup::atNewest() const
{
    return isShortSwipeRange() || std::fabs(innerOffset() - getMaximumOffset()) <= FOLLOW_SLACK;
}

void GuildMessageHistoryGroup::setupPanel(bool)
{
    // Every page is placed each time: a page's place follows from the ones before it alone.
    place();
    // The old length has to be saved before measured_ is overwritten, because follow() compares
    // the two.
    const double before = measured_;
    reloadScrollBar();
    measured_ = contentLength();
    follow(before);
}

void GuildMessageHistoryGroup::follow(double lengthBefore)
{
    const auto onView = pagesOnView();
    if (isSwiping() || isShortSwipeRange() || onView.empty())
        return;
    const double offset = innerOffset();
    const double s = std::fabs(std::ceil(offset));
    const double m = getMaximumOffset();
    const double h = onView.back()->reservedHeight() - OVERLAP;
    // How far the reader was from the newest line before the new page, 0 being at it. With offset
    // -500, a new page adding 300 and a new end of -800, d is 300 + 500 - 800 = 0, and the move of
    // -300 leads to -800. A drop shortens the content, so d comes out larger by dropped_, which
    // the test below takes off again.
    const double d = h + s + m;
    double move = 0;
    if (d - dropped_ < -FOLLOW_SLACK) {
        // Further up than the slack: the same lines stay in view, once the content lies deeper
        // than what the last drop took away.
        if (dropped_ < s)
            move = lengthBefore - measured_ + h;
    } else {
        // Within the slack of the newest line: to it after a drop, else as far from it as before.
        move = dropped_ != 0 ? s + m : -h;
    }
    if (move == 0)
        return;
    setGroupPosition(zokr::ZoNumber::toInt32(offset + move));
    updateScrollBar();
}

void GuildMessageHistoryGroup::setScrollBarPos()
{
    if (isSwiping() || isShortSwipeRange())
        return;
    setGroupPosition(getMaximumOffset());
    updateScrollBar();
}

void GuildMessageHistoryGroup::addGuildMessage(const Page::Lines& lines, Page::Handler handler)
{
    if (lines.empty())
        return;
    // Not under a finger: the lines wait for the next frame.
    if (isSwiping()) {
        // Lines and handler are copied into the callback, since the caller's own may be gone by
        // then. It puts itself off again for as long as the swipe lasts.
        zokr::Zo::scheduleCallback(1, guard([this, lines, handler] { addGuildMessage(lines, handler); }));
        return;
    }
    bool added = false;
    Page::Lines rest = lines;
    while (!rest.empty()) {
        // Read anew each round, because show() changes which pages are on view and the next page
        // continues from the day of the newest one.
        const auto onView = pagesOnView();
        auto page = makePage(onView.empty() ? std::nullopt : onView.back()->lastedCheckDay(), handler);
        Page::Lines next = page->preSetup(rest);
        if (page->hasLog() && show(page, onView))
            added = true;
        if (next.size() == rest.size())
            break;
        rest = std::move(next);
    }
    if (added)
        setupPanel(true);
}

bool GuildMessageHistoryGroup::show(const std::shared_ptr<Page>& page, const std::vector<std::shared_ptr<Page>>& onView)
{
    // onView was taken before this push, so its size leaves the new page out, and a failed drawing
    // can be undone by removing the last entry.
    retained_.push_back(page);
    try {
        page->setup();
    } catch (const std::exception& error) {
        // The lines are kept on the device all the same; only this page is not shown.
        zokr::Zo::logger().warn("The guild chat could not draw a received page (" + std::string(error.what()) + ")");
        page->disposeMember();
        retained_.pop_back();
        return false;
    }
    // The oldest page goes only after the new one has been drawn, so a failure costs nothing on
    // view. With a cap of 3 and 3 on view, one leaves and 3 remain. The dropped page stays in
    // retained_ with its lines, so bringBack() can draw it again.
    if (int32_t(onView.size()) >= pageCap_ && !onView.empty()) {
        const auto& oldest = onView.front();
        dropped_ = oldest->reservedHeight() - OVERLAP;
        oldest->disposeMember();
        oldest->setStartuped(false);
        remove(oldest);
        ++firstShown_;
    }
    add(page);
    return true;
}

void GuildMessageHistoryGroup::bringBack()
{
    if (pulls_ >= PULL_MAX)
        return;
    // Counted before the checks below, so a pull that finds no older page, or cannot draw it, also
    // uses up one of the PULL_MAX.
    ++pulls_;
    if (firstShown_ == 0)
        return;
    const auto page = retained_[firstShown_ - 1];
    try {
        page->setup();
    } catch (const std::exception& error) {
        zokr::Zo::logger().warn("The guild chat could not draw an older page (" + std::string(error.what()) + ")");
        page->disposeMember();
        return;
    }
    // Moved only once the page is drawn, so that a failure leaves the split as it was.
    --firstShown_;
    // In front of the pages on view: the members are put in again in order.
    const auto onView = pagesOnView();
    clear(false);
    for (const auto& shown : onView)
        add(shown);
    // Read before setupPanel(), whose follow() may move the column. The older page now takes the
    // first place and pushes the others down by its height less the overlap; taking that off the
    // offset keeps the same lines in view. With an offset of 210 and a page of 1060 the column
    // goes to -790.
    const double before = innerOffset();
    setupPanel(true);
    setGroupPosition(int(before - (page->reservedHeight() - OVERLAP)));
    setItemsPositionFollowPath(getMinimumOffset());
}

void GuildMessageHistoryGroup::update()
{
    SwipeableGroup::update();
    if (pagesOnView().empty())
        return;
    const double offset = innerOffset();
    // Two thresholds make one pull bring back one page: released at 230 it fires, at 120 nothing
    // happens, and only below 50 can the next pull count.
    if (!isSwiping() && !pulling_ && offset > PULL_START) {
        pulling_ = true;
        bringBack();
    } else if (!isSwiping() && pulling_ && offset < PULL_RESET) {
        pulling_ = false;
    }
}

void GuildMessageHistoryGroup::clearList()
{
    for (const auto& page : retained_)
        page->dispose();
    retained_.clear();
    firstShown_ = 0;
    // Zero tells follow() that no page has been dropped, so new lines shift the column by their
    // own height again.
    dropped_ = 0;
    clear(false);
    resetBasePositionMap();
    reloadScrollBar();
    measured_ = contentLength();
}

bool GuildMessageHistoryGroup::isLoaded() const { return SwipeableGroup::isLoaded(); }

void GuildMessageHistoryGroup::dispose()
{
    // Pages before firstShown_ are not members of the group, so they are disposed of here.
    for (const auto& page : retained_)
        page->dispose();
    retained_.clear();
    SwipeableGroup::dispose();
}

} // namespace tav

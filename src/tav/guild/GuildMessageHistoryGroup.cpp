#include "tav/guild/GuildMessageHistoryGroup.h"

#include "tav/data/GameSetting.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RuleDef.h"

#include "zokr/Zo.h"

#include <algorithm>
#include <cmath>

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
    clearList();
    Page::Lines rest = lines;
    std::optional<std::string> day;
    while (!rest.empty()) {
        auto page = makePage(day, {});
        Page::Lines next = page->preSetup(rest);
        if (page->hasLog())
            retained_.push_back(page);
        day = page->lastedCheckDay();
        // Lines that take no space leave nothing behind them.
        if (next.size() == rest.size())
            break;
        rest = std::move(next);
    }
    firstShown_ = retained_.size() > size_t(INITIAL_COUNT) ? retained_.size() - INITIAL_COUNT : 0;
    for (size_t i = firstShown_; i < retained_.size(); ++i) {
        retained_[i]->setup();
        add(retained_[i]);
    }
}

std::vector<std::shared_ptr<GuildMessageHistoryArrayItem>> GuildMessageHistoryGroup::pagesOnView() const
{
    return {retained_.begin() + long(std::min(firstShown_, retained_.size())), retained_.end()};
}

void GuildMessageHistoryGroup::place()
{
    double y = -45;
    for (const auto& page : pagesOnView()) {
        page->x = 10;
        page->y = y;
        page->setStartuped(true);
        y += page->reservedHeight() - OVERLAP;
    }
    updateBasePositions();
}

bool GuildMessageHistoryGroup::atNewest() const
{
    return isShortSwipeRange() || std::fabs(innerOffset() - getMaximumOffset()) <= FOLLOW_SLACK;
}

void GuildMessageHistoryGroup::setupPanel(bool)
{
    place();
    reloadScrollBar();
}

void GuildMessageHistoryGroup::setScrollBarPos()
{
    if (isSwiping())
        return;
    setGroupPosition(isShortSwipeRange() ? getMinimumOffset() : getMaximumOffset());
    updateScrollBar();
}

void GuildMessageHistoryGroup::addGuildMessage(const Page::Lines& lines, Page::Handler handler)
{
    if (lines.empty())
        return;
    // Not under a finger: the lines wait for the next frame.
    if (isSwiping()) {
        zokr::Zo::scheduleCallback(1, guard([this, lines, handler] { addGuildMessage(lines, handler); }));
        return;
    }
    const bool following = atNewest();
    const double before = innerOffset();
    double dropped = 0;
    Page::Lines rest = lines;
    while (!rest.empty()) {
        const auto onView = pagesOnView();
        auto page = makePage(onView.empty() ? std::nullopt : onView.back()->lastedCheckDay(), handler);
        Page::Lines next = page->preSetup(rest);
        if (page->hasLog()) {
            retained_.push_back(page);
            page->setup();
            if (int32_t(onView.size()) >= pageCap_ && !onView.empty()) {
                const auto& oldest = onView.front();
                dropped += oldest->reservedHeight() - OVERLAP;
                oldest->disposeMember();
                oldest->setStartuped(false);
                remove(oldest);
                ++firstShown_;
            }
            add(page);
        }
        if (next.size() == rest.size())
            break;
        rest = std::move(next);
    }
    setupPanel(true);
    if (following)
        setScrollBarPos();
    else
        // A reader further up keeps seeing the same lines.
        setGroupPosition(int(std::min(double(getMinimumOffset()), before + dropped)));
    updateScrollBar();
}

void GuildMessageHistoryGroup::bringBack()
{
    if (pulls_ >= PULL_MAX)
        return;
    ++pulls_;
    if (firstShown_ == 0)
        return;
    --firstShown_;
    const auto& page = retained_[firstShown_];
    page->setup();
    // In front of the pages on view: the members are put in again in order.
    const auto onView = pagesOnView();
    clear(false);
    for (const auto& shown : onView)
        add(shown);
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
    clear(false);
    resetBasePositionMap();
    reloadScrollBar();
}

bool GuildMessageHistoryGroup::isLoaded() const { return SwipeableGroup::isLoaded(); }

void GuildMessageHistoryGroup::dispose()
{
    for (const auto& page : retained_)
        page->dispose();
    retained_.clear();
    SwipeableGroup::dispose();
}

} // namespace tav

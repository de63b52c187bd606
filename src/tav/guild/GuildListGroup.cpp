/*
 * Keeps the rows in rows_ apart from their display: setup replaces them, and setupPanel places
 * them once isLoaded reports true. clearList releases both and starts each new setup.
 */
#include "tav/guild/GuildListGroup.h"

namespace tav {

namespace {
constexpr int ROW_HEIGHT = 130;
}

GuildListGroup::GuildListGroup(int w, int h)
    : SwipeableGroup(false)
{
    width = w;
    height = h;
    setSwipeRange(0, h);
    setScissorEnabled(true);
}

void GuildListGroup::setup(const std::vector<std::shared_ptr<GuildData>>& guilds, GuildListItem::FriendState friendState,
                           std::function<void()> join)
{
    clearList();
    // Walks the page backwards and skips guilds without members: A, B, C with an empty B gives the
    // rows C, A.
    for (auto it = guilds.rbegin(); it != guilds.rend(); ++it)
        if (*it && (*it)->guildMember && !(*it)->guildMember->empty())
            rows_.push_back(std::make_shared<GuildListItem>(int(width), ROW_HEIGHT, *it, friendState, join));
}

void GuildListGroup::setupPanel()
{
    updateScrollBarAddTiming = false;
    clear(false);
    setGroupPosition(0);
    for (size_t i = 0; i < rows_.size(); ++i) {
        rows_[i]->setup();
        rows_[i]->x = 0;
        // Rows start 131 apart, the height of 130 plus a gap of 1: 0, 131, 262.
        rows_[i]->y = double((ROW_HEIGHT + ROW_GAP) * i);
        add(rows_[i]);
    }
    updateScrollBarAddTiming = true;
    updateBasePositions();
}

void GuildListGroup::clearList()
{
    // Rows may not have been added to the group yet, so they are disposed through rows_ before it
    // is emptied.
    for (const auto& row : rows_)
        row->dispose();
    rows_.clear();
    clear(false);
}

// An empty list counts as loaded if the base class agrees, so an empty page does not hold up its
// layout.
bool GuildListGroup::isLoaded() const
{
    for (const auto& row : rows_)
        if (!row->isLoaded())
            return false;
    return SwipeableGroup::isLoaded();
}

std::vector<std::shared_ptr<GuildData>> GuildListGroup::shownGuilds() const
{
    std::vector<std::shared_ptr<GuildData>> shown;
    for (const auto& row : rows_)
        shown.push_back(row->guild());
    return shown;
}

void GuildListGroup::dispose()
{
    clearList();
    SwipeableGroup::dispose();
}

} // namespace tav

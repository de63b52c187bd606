/*
 * Keeps member tiles in one vector whose order is the order on screen, the leader's tile at the
 * front. setup only makes the tiles; setupPanel draws and places them, and has to wait until
 * isLoaded is true. Later changes of membership, leader or online state alter the vector first and
 * then run setupPanel again, which works out each place anew from the tile's index.
 */
#include "tav/guild/GuildMemberListGroup.h"

#include "zokr/Zo.h"

#include <algorithm>
#include <cmath>

namespace tav {

GuildMemberListGroup::GuildMemberListGroup(int w, int h)
    : SwipeableGroup(false)
{
    width = w;
    height = h;
    setSwipeRange(0, h);
    setScissorEnabled(true);
}

// Counts from 1, so n must not be 0. Tile 4 gives column 3 % 2 = 1 and row 3 / 2 = 1, which is x =
// 10 + 306 = 316 and y = 77.
zokr::ZoPoint GuildMemberListGroup::cellOf(size_t n)
{
    const size_t column = (n - 1) % COLUMNS;
    const size_t row = (n - 1) / COLUMNS;
    return zokr::ZoPoint(LEFT + double((Tile::WIDTH + GAP) * column), double((Tile::HEIGHT + GAP) * row));
}

std::shared_ptr<GuildMemberListSimpleItem> GuildMemberListGroup::makeTile(std::shared_ptr<UserProfileData> profile)
{
    auto tile = std::make_shared<Tile>(Tile::WIDTH, Tile::HEIGHT, std::move(profile), callback_);
    // A release that ends a drag of the list opens nothing.
    // The group outlives its tiles: it disposes them with itself.
    tile->tapAllowed = [this] { return !isSwipingWithOutPrecision(1); };
    return tile;
}

void GuildMemberListGroup::setup(const Entries& entries, Tile::FollowCallback callback)
{
    clearList();
    // Stored before the loop because makeTile hands callback_ to each tile.
    callback_ = std::move(callback);
    // With entries A, B, C and B the leader, C is appended, B goes in front of it and A goes last:
    // B, C, A. The online flag is not read here, so the entries must already come in the reverse
    // of the wanted order.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (!it->second)
            continue;
        auto tile = makeTile(it->second);
        if (tile->leader())
            tiles_.insert(tiles_.begin(), tile);
        else
            tiles_.push_back(tile);
    }
}

void GuildMemberListGroup::setupPanel()
{
    updateScrollBarAddTiming = false;
    // The tiles stay alive in tiles_ and are added again below.
    clear(false);
    for (size_t i = 0; i < tiles_.size(); ++i) {
        tiles_[i]->setup();
        const auto at = cellOf(i + 1);
        tiles_[i]->x = at.x;
        tiles_[i]->y = at.y;
        add(tiles_[i]);
    }
    updateScrollBarAddTiming = true;
    updateBasePositions();
    reloadScrollBar();
}

bool GuildMemberListGroup::isLoaded() const
{
    for (const auto& tile : tiles_)
        if (!tile->isLoaded())
            return false;
    return SwipeableGroup::isLoaded();
}

std::shared_ptr<GuildMemberListSimpleItem> GuildMemberListGroup::tileOf(int32_t encodedUid) const
{
    for (const auto& tile : tiles_)
        if (tile->getUserProfileData()->encodedUid == encodedUid)
            return tile;
    return nullptr;
}

void GuildMemberListGroup::addGuildMember(std::shared_ptr<UserProfileData> profile)
{
    if (!profile)
        return;
    insertWhenLoaded(makeTile(std::move(profile)));
}

void GuildMemberListGroup::insertWhenLoaded(std::shared_ptr<Tile> tile)
{
    // setup draws from the loaded pictures, so the tile waits outside tiles_, held by the
    // scheduled callback, and does not turn the list's isLoaded false meanwhile.
    if (!tile->isLoaded()) {
        zokr::Zo::scheduleCallback(1, guard([this, tile] { insertWhenLoaded(tile); }));
        return;
    }
    size_t at = 1;
    for (size_t i = 0; i < tiles_.size(); ++i)
        if (tiles_[i]->getUserProfileData()->online)
            at = i + 1;
    // For leader, online, online, offline the new tile goes to index 3, before the one off line.
    // With nobody on line it goes to index 1, behind the leader, and in an empty list the outer
    // min brings it down to 0.
    tiles_.insert(tiles_.begin() + long(std::min(std::max<size_t>(at, tiles_.empty() ? 0 : 1), tiles_.size())), tile);
    setupPanel();
}

// The tile must be in the list. The index counts after the tile is taken out and is cut to the
// end: of 5 tiles, index 5 becomes 4.
void GuildMemberListGroup::move(const std::shared_ptr<Tile>& tile, size_t index)
{
    tiles_.erase(std::find(tiles_.begin(), tiles_.end(), tile));
    tiles_.insert(tiles_.begin() + long(std::min(index, tiles_.size())), tile);
}

void GuildMemberListGroup::removeGuildMember(int32_t encodedUid)
{
    if (const auto tile = tileOf(encodedUid)) {
        tiles_.erase(std::find(tiles_.begin(), tiles_.end(), tile));
        remove(tile);
        tile->dispose();
    }
    setupPanel();
}

void GuildMemberListGroup::changeGuildLeader(int32_t encodedUid)
{
    if (const auto tile = tileOf(encodedUid)) {
        tile->changeToLeader();
        move(tile, 0);
    }
    setupPanel();
}

void GuildMemberListGroup::changeOnlineStateGuildMember(int32_t encodedUid, bool online)
{
    const auto tile = tileOf(encodedUid);
    if (!tile)
        return;
    tile->changeOnlineState(online);
    // The leader keeps the front place whatever the state. Others go right behind it when they
    // come on line and to the end when they leave.
    if (!tile->leader())
        move(tile, online ? 1 : tiles_.size());
    setupPanel();
}

void GuildMemberListGroup::changeChatStateGuildMember(int32_t encodedUid)
{
    // Muting does not affect the order, so one tile is redrawn and the panel is not laid out
    // again.
    if (const auto tile = tileOf(encodedUid))
        tile->changeChatState(encodedUid);
}

std::vector<int32_t> GuildMemberListGroup::order() const
{
    std::vector<int32_t> uids;
    for (const auto& tile : tiles_)
        uids.push_back(tile->getUserProfileData()->encodedUid);
    return uids;
}

void GuildMemberListGroup::clearList()
{
    for (const auto& tile : tiles_)
        tile->dispose();
    tiles_.clear();
    clear(false);
}

void GuildMemberListGroup::dispose()
{
    clearList();
    SwipeableGroup::dispose();
}

} // namespace tav

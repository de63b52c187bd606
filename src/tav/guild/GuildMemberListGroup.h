// The own-guild screen's two-column list of member tiles, kept in the order leader, members on
// line, members off line while the screen is open.
#pragma once

#include "tav/guild/GuildMemberListSimpleItem.h"

#include "tav/ui/SwipeableGroup.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace tav {

class GuildMemberListGroup : public SwipeableGroup {
public:
    static constexpr int COLUMNS = 2;
    static constexpr int GAP = 6;
    static constexpr int LEFT = 10;

    using Tile = GuildMemberListSimpleItem;
    using Entries = std::vector<std::pair<int32_t, std::shared_ptr<UserProfileData>>>;

    GuildMemberListGroup(int width, int height);

    // One tile for each entry, read from the last: the leader's first, then the rest in that order.
    void setup(const Entries& entries, Tile::FollowCallback callback);
    void setupPanel();
    bool isLoaded() const override;
    // A joining member's tile, put in once loaded right after the last member on line.
    void addGuildMember(std::shared_ptr<UserProfileData> profile);
    void removeGuildMember(int32_t encodedUid);
    void changeGuildLeader(int32_t encodedUid);
    void changeOnlineStateGuildMember(int32_t encodedUid, bool online);
    void changeChatStateGuildMember(int32_t encodedUid);
    void clearList();
    void dispose() override;

    // Where tile n (from 1) stands.
    static zokr::ZoPoint cellOf(size_t n);
    const std::vector<std::shared_ptr<Tile>>& tiles() const { return tiles_; }
    std::vector<int32_t> order() const;

private:
    std::shared_ptr<Tile> makeTile(std::shared_ptr<UserProfileData> profile);
    std::shared_ptr<Tile> tileOf(int32_t encodedUid) const;
    void insertWhenLoaded(std::shared_ptr<Tile> tile);
    void move(const std::shared_ptr<Tile>& tile, size_t index);

    std::vector<std::shared_ptr<Tile>> tiles_;
    Tile::FollowCallback callback_;
};

} // namespace tav

// The guild board's list: one row for each guild that has members, the last guild of a page at
// the top, laid out once every row has loaded.
#pragma once

#include "tav/data/compati/GuildData.h"
#include "tav/guild/GuildListItem.h"

#include "tav/ui/SwipeableGroup.h"

#include <functional>
#include <memory>
#include <vector>

namespace tav {

class GuildListGroup : public SwipeableGroup {
public:
    static constexpr int ROW_GAP = 1;

    GuildListGroup(int width, int height);

    // Rows for the guilds, built and laid out by setupPanel once loaded.
    void setup(const std::vector<std::shared_ptr<GuildData>>& guilds, GuildListItem::FriendState friendState,
               std::function<void()> join);
    void setupPanel();
    void clearList();
    bool isLoaded() const override;
    void dispose() override;

    const std::vector<std::shared_ptr<GuildListItem>>& rows() const { return rows_; }
    // The guilds shown, top row first.
    std::vector<std::shared_ptr<GuildData>> shownGuilds() const;

private:
    std::vector<std::shared_ptr<GuildListItem>> rows_;
};

} // namespace tav

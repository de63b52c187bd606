// The store side of the mail box: a fetched batch of mails is copied into the device's record,
// kept there, and only then acknowledged to the server (which deletes what it is told of), and the
// stored mails are grouped into one conversation row per sender.
#pragma once

#include "tav/data/compati/UserProfileData.h"
#include "tav/data/compati/Value.h"

#include "tav/ui/SwipeableGroup.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tav {

class LocalMailData;
class MessageListItem;

class MessageListGroup : public SwipeableGroup {
public:
    static constexpr int32_t TYPE_MESSAGE = 0;
    static constexpr int32_t TYPE_GUILD_BID_MESSAGE = 1;
    static constexpr int ROW_WIDTH = 650;
    static constexpr int ROW_HEIGHT = 170;

    using FriendState = std::function<void(int32_t type, const std::shared_ptr<UserProfileData>& profile)>;

    MessageListGroup(int width, int height);

    // Takes in a fetched batch (a list of ReceivedPrivateMailData, or null): stores it, keeps the
    // record and acknowledges every key, repeats included.
    void setup(const Value& batch, std::function<void()> scrollBar, FriendState rowCallback, std::function<void()> count);
    // Rebuilds the rows of one type from the stored mails.
    void reloadMailList(int32_t type);
    // Rebuilds and lays the rows out once they have loaded.
    void reload(int32_t type);
    void setupPanel();
    bool isLoaded() const override;
    void dispose() override;

    int32_t getPersonalNum() const;
    // The in-memory counters of new senders; reading clears them.
    int32_t getNewPersonMailNum();
    int32_t getNewGuildBidMailNum();

    // The acknowledgement's keys as the request carries them.
    static std::string keysText(const std::vector<int32_t>& keys);

    const std::vector<std::shared_ptr<MessageListItem>>& rows() const { return rows_; }
    bool waitingForServer() const { return waiting_; }
    // The keys of the last acknowledgement, none when it was not sent.
    const std::vector<int32_t>& acknowledged() const { return acknowledged_; }

private:
    void layoutWhenLoaded(int generation);

    std::vector<std::shared_ptr<MessageListItem>> rows_;
    std::function<void()> scrollBar_;
    FriendState rowCallback_;
    std::function<void()> count_;
    std::vector<int32_t> acknowledged_;
    bool waiting_ = false;
    bool setUp_ = false;
    int generation_ = 0;
};

} // namespace tav

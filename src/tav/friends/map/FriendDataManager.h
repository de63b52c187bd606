// The follow batch: follows and unfollows made on player rows while a screen with follow buttons is
// open are applied to the player model at once and sent as one net change when that screen closes.
// The server's answer names the follows it refused; those are taken back and reported one by one.
#pragma once

#include "tav/data/compati/UserProfileData.h"

#include "platform/process/ProcessReset.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tav {

class FriendDataManager {
public:
    using ChangeCallback = std::function<void(int32_t direction, const std::shared_ptr<UserProfileData>& profile)>;

    static constexpr int32_t ADD_FOLLOW = 0;
    static constexpr int32_t REMOVE_FOLLOW = 1;

    // A new batch: anything an earlier screen left pending is dropped.
    static void init(ChangeCallback callback, std::function<void()> endCallback = {});
    // False only when a follow is refused because the player's follow list is full.
    static bool changeFriendState(const std::shared_ptr<UserProfileData>& profile, int32_t direction);
    // Sends the net change (nothing when there is none) and ends the batch.
    static void pushFriendList();
    static void clear();

    // What an open friends menu runs to show the new follow count; set while it is open.
    static void setFollowCountListener(std::function<void()> listener);
    static void reloadFollowNum();

    // The uids as the request carries them: joined by commas, none for an empty list.
    static std::optional<std::string> joined(const std::optional<std::vector<int32_t>>& uids);
    static const std::optional<std::vector<int32_t>>& pendingFollows() { return follows_; }
    static const std::optional<std::vector<int32_t>>& pendingUnfollows() { return unfollows_; }

    static void resetForTests();
    static inline const plat::ProcessReset processReset{&resetForTests};

private:
    static void reportRefusals(std::shared_ptr<std::vector<int32_t>> uids, size_t index);

    static inline std::optional<std::vector<int32_t>> follows_;
    static inline std::optional<std::vector<int32_t>> unfollows_;
    static inline ChangeCallback changeCallback_;
    static inline std::function<void()> endCallback_;
    static inline std::function<void()> followCountListener_;
};

} // namespace tav

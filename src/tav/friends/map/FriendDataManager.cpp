/*
 * Collects follow and unfollow changes, applies each to the local user data at once, and sends the
 * net result to the server in one request. init begins a collection, changeFriendState adds to it,
 * and pushFriendList sends it, calls the end callback and clears it. The lists and callbacks are
 * static, so the whole program shares one collection. Uids that come back in the reply are taken
 * out of the local friends again, with a message for each one found.
 */
#include "tav/data/GameSetting.h"
#include "tav/friends/map/FriendDataManager.h"

#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/UiPorts.h"

#include <algorithm>

namespace tav {

namespace {

// Takes the first occurrence out; false when there is none.
bool takeOut(std::optional<std::vector<int32_t>>& list, int32_t uid)
{
    if (!list)
        return false;
    const auto found = std::find(list->begin(), list->end(), uid);
    if (found == list->end())
        return false;
    list->erase(found);
    return true;
}

void append(std::optional<std::vector<int32_t>>& list, int32_t uid)
{
    if (!list)
        list.emplace();
    list->push_back(uid);
}

std::string fill(std::string text, const std::string& value)
{
    if (const size_t at = text.find("%1"); at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}

} // namespace

void FriendDataManager::init(ChangeCallback callback, std::function<void()> endCallback)
{
    clear();
    changeCallback_ = std::move(callback);
    endCallback_ = std::move(endCallback);
}

void FriendDataManager::clear()
{
    // The follow count listener is left alone; it stays set from one collection to the next.
    follows_.reset();
    unfollows_.reset();
    changeCallback_ = {};
    endCallback_ = {};
}

void FriendDataManager::setFollowCountListener(std::function<void()> listener)
{
    followCountListener_ = std::move(listener);
}

void FriendDataManager::reloadFollowNum()
{
    if (auto listener = followCountListener_)
        listener();
}

bool FriendDataManager::changeFriendState(const std::shared_ptr<UserProfileData>& profile, int32_t direction)
{
    if (!profile)
        return false;
    auto& user = UserDataWrapper::wrapper;
    if (direction == ADD_FOLLOW) {
        // Checked before anything is changed: with a maximum of 50 and 50 friends, 51 > 50 refuses
        // the follow.
        if (user.getFriendNum() + 1 > user.getMaxFollowSum())
            return false;
        if (profile->followState == UserProfileData::FOLLOWSTATE_FOLLOWER)
            profile->followState = UserProfileData::FOLLOWSTATE_FOLLOW_MUTUAL;
        // Opposite changes cancel: an unfollow of 7 still waiting is taken out here instead of 7
        // being added to the follows, so neither list sends it.
        if (!takeOut(unfollows_, profile->encodedUid))
            append(follows_, profile->encodedUid);
        user.addFriend(profile);
    } else {
        if (!takeOut(follows_, profile->encodedUid))
            append(unfollows_, profile->encodedUid);
        user.removeFriend(*profile);
    }
    if (auto callback = changeCallback_)
        callback(direction, profile);
    reloadFollowNum();
    return true;
}

std::optional<std::string> FriendDataManager::joined(const std::optional<std::vector<int32_t>>& uids)
{
    // A list that takeOut has emptied counts as no change, just like one never begun.
    if (!uids || uids->empty())
        return std::nullopt;
    std::string text;
    for (const int32_t uid : *uids) {
        if (!text.empty())
            text += ',';
        text += std::to_string(uid);
    }
    return text;
}

void FriendDataManager::pushFriendList()
{
    const auto follow = joined(follows_);
    const auto unfollow = joined(unfollows_);
    if (!follow && !unfollow) {
        if (auto end = endCallback_)
            end();
        clear();
        return;
    }
    // Follows hold the first place and unfollows the second, so a side without changes still fills
    // its place with an empty Value.
    const Value objects = Value::list({follow ? Value::text(*follow) : Value(), unfollow ? Value::text(*unfollow) : Value()});
    HttpConnector::main().sendRequest(
        StrellPacketUtil::createWithObject(ServletConstants::PACKET_CHENGESTATE_FOLLOW, objects), [](const Value& reply) {
            if (reply.isList()) {
                auto uids = std::make_shared<std::vector<int32_t>>();
                for (const Value& uid : reply.asList())
                    if (uid.isNumber())
                        uids->push_back(int32_t(uid.asNumber()));
                reportRefusals(std::move(uids), 0);
            }
            if (auto end = endCallback_)
                end();
            clear();
        });
}

// Shows one message and returns; its callback goes on at the next index. For 5, 8, 9 with 8
// unknown that is a message for 5, then one for 9, and then the count is reloaded.
void FriendDataManager::reportRefusals(std::shared_ptr<std::vector<int32_t>> uids, size_t index)
{
    for (; index < uids->size(); ++index) {
        const auto profile = UserDataWrapper::wrapper.popFriendByEUid((*uids)[index]);
        if (!profile)
            continue;
        MessageDialog::show(MessageDialog::TYPE_MESSAGE,
                            fill(GameSetting::getUIText("friend.follower.overlimit"), profile->playerName),
                            [uids, index](int) { reportRefusals(uids, index + 1); });
        return;
    }
    reloadFollowNum();
}

void FriendDataManager::resetForTests()
{
    clear();
    followCountListener_ = {};
}

} // namespace tav

/*
 * Keeps the player's league, guild, friend and follower state. League, guild and limit values live
 * in the record that record() returns, while the friend and follower lists are optional members of
 * the wrapper itself. Both lists hold shared profiles matched by encodedUid, and a new follow
 * state is written into those profiles in place. A mutual follow is marked in both lists, so
 * setFollowerList and popFriendByEUid adjust one list to a change in the other.
 */
#include "tav/data/UserDataWrapperInternal.h"

namespace tav {

using namespace userdata_internal;

// ---- league, guild ----

int32_t UserDataWrapper::getLeagueId() const { return record().leagueId; }

void UserDataWrapper::setLeagueId(int32_t id)
{
    UserData& r = record();
    // Setting the same league again must return here, or it would wipe the best series of the
    // running league.
    if (id == r.leagueId)
        return;
    r.leagueId = int8_t(id);
    // -1 means no series recorded in this league yet: isLeaguePlayed turns false, and even a count
    // of 0 then passes updateMaxLeagueSeriesVictories, because 0 > -1.
    r.maxLeagueSeriesVictories = -1;
}

int32_t UserDataWrapper::getLeaguePoint() const { return record().leaguePoint; }
void UserDataWrapper::addLeaguePoint(int32_t amount) { record().leaguePoint += amount; }
// The stored count can carry a sign; callers get only its size.
int32_t UserDataWrapper::getLeagueSeriesVictories() const { return std::abs(int32_t(record().leagueSeriesVictories)); }

bool UserDataWrapper::updateMaxLeagueSeriesVictories(int32_t count)
{
    UserData& r = record();
    if (count <= r.maxLeagueSeriesVictories)
        return false;
    r.maxLeagueSeriesVictories = int16_t(count);
    return true;
}

int32_t UserDataWrapper::getMaxLeagueSeriesVictories() const
{
    // Hides the -1 of an unplayed league, which callers see as 0; isLeaguePlayed tells the two
    // apart.
    return std::max<int32_t>(0, record().maxLeagueSeriesVictories);
}

bool UserDataWrapper::isLeaguePlayed() const { return record().maxLeagueSeriesVictories >= 0; }

// Returns true only when the record rises; equalling the old maximum changes nothing.
bool UserDataWrapper::updateLeagueMaxPoint(int32_t point)
{
    UserData& r = record();
    if (point <= r.maxLeaguePoint)
        return false;
    r.maxLeaguePoint = point;
    return true;
}

int32_t UserDataWrapper::getMaxLeaguePoint() const { return record().maxLeaguePoint; }
int32_t UserDataWrapper::getGuildID() const { return record().guildID; }
void UserDataWrapper::setGuildID(int32_t id) { record().guildID = id; }
int32_t UserDataWrapper::getGuildPostion() const { return record().guildPosition; }
void UserDataWrapper::setGuildPostion(int32_t position) { record().guildPosition = int8_t(position); }

// ---- friends and followers ----

int32_t UserDataWrapper::getFriendNum() const
{
    return friendList_ ? int32_t(friendList_->size()) : 0;
}

std::shared_ptr<UserProfileData> UserDataWrapper::getFriendUserProfileData(int32_t encodedUid) const
{
    return firstWithUid(friendList_, encodedUid);
}

// Creates the list on first use. A profile whose encodedUid is already listed is dropped and the
// older entry stays, so ids remain unique among entries added here.
void UserDataWrapper::addFriend(std::shared_ptr<UserProfileData> profile)
{
    if (!profile)
        return;
    if (!friendList_)
        friendList_.emplace();
    if (!firstWithUid(friendList_, profile->encodedUid))
        friendList_->push_back(std::move(profile));
}

// Matches by id, not by pointer, so a different copy of the profile will do. Unlike
// popFriendByEUid it leaves the follower list alone.
void UserDataWrapper::removeFriend(const UserProfileData& profile)
{
    if (!friendList_)
        return;
    const auto found = std::find_if(friendList_->begin(), friendList_->end(),
                                    [&profile](const auto& p) { return p && p->encodedUid == profile.encodedUid; });
    if (found != friendList_->end())
        friendList_->erase(found);
}

// Removes the friend and hands the profile back, or null when it was not listed. The follower side
// is adjusted in either case.
std::shared_ptr<UserProfileData> UserDataWrapper::popFriendByEUid(int32_t encodedUid)
{
    std::shared_ptr<UserProfileData> removed;
    if (friendList_) {
        const auto found = std::find_if(friendList_->begin(), friendList_->end(),
                                        [encodedUid](const auto& p) { return p && p->encodedUid == encodedUid; });
        if (found != friendList_->end()) {
            // The shared pointer is copied before the erase, which would otherwise drop the list's
            // hold on the profile.
            removed = *found;
            friendList_->erase(found);
        }
    }
    if (followerList_)
        for (const auto& follower : *followerList_)
            if (follower && follower->encodedUid == encodedUid &&
                follower->followState == UserProfileData::FOLLOWSTATE_FOLLOW_MUTUAL) {
                // The player no longer follows this user, who still follows the player, so the
                // mutual state falls back to plain follower.
                follower->followState = UserProfileData::FOLLOWSTATE_FOLLOWER;
                break;
            }
    return removed;
}

void UserDataWrapper::increaseFriendRescuedNum(int32_t encodedUid)
{
    if (const auto profile = firstWithUid(friendList_, encodedUid))
        ++profile->rescuedNum;
}

// Picks friends by the planet their main-zone progress has reached, at ten zones a planet: 1 to 10
// give planet 1, 11 gives (11 - 1) / 10 + 1 = 2. A count of 0 also gives planet 1, since -1 / 10
// truncates to 0. No match returns nullopt, whereas getMutualFriendList returns an empty list.
std::optional<UserDataWrapper::Profiles> UserDataWrapper::getPlanetFriendList(int32_t planetIndex) const
{
    if (!friendList_)
        return std::nullopt;
    Profiles found;
    for (const auto& profile : *friendList_)
        if (profile && (profile->numClearedMainZones - 1) / 10 + 1 == planetIndex)
            found.push_back(profile);
    return found.empty() ? std::nullopt : std::optional<Profiles>(std::move(found));
}

std::optional<UserDataWrapper::Profiles> UserDataWrapper::getMutualFriendList() const
{
    if (!friendList_)
        return std::nullopt;
    Profiles mutual;
    for (const auto& profile : *friendList_)
        if (profile && profile->followState == UserProfileData::FOLLOWSTATE_FOLLOW_MUTUAL)
            mutual.push_back(profile);
    return mutual;
}

void UserDataWrapper::changeFollowGuildInfo(int32_t encodedUid, int32_t guildID, int32_t guildPosition)
{
    changeGuildInfo(friendList_, encodedUid, guildID, guildPosition);
}

void UserDataWrapper::changeFollowerGuildInfo(int32_t encodedUid, int32_t guildID, int32_t guildPosition)
{
    changeGuildInfo(followerList_, encodedUid, guildID, guildPosition);
}

int32_t UserDataWrapper::getMaxFollowSum() const { return record().maxFollowNum; }
void UserDataWrapper::setMaxFollowSum(int32_t sum) { record().maxFollowNum = sum; }
int32_t UserDataWrapper::getMaxFollowerSum() const { return record().maxFollowerNum; }
void UserDataWrapper::setMaxFollowerSum(int32_t sum) { record().maxFollowerNum = sum; }

void UserDataWrapper::setFollowerNum(int32_t num)
{
    followerNum_ = num;
    // A non-zero count discards the held list, and 0 keeps it. The value -1 also makes
    // needUpdateFollowerList ask for a reload.
    if (num != 0)
        followerList_.reset();
}

// Takes the new follower list and then brings the friends' states in line with it, in two passes:
// the first raises friends to mutual, the second lowers those who no longer follow back.
// followerNum_ is not touched.
void UserDataWrapper::setFollowerList(std::optional<Profiles> list)
{
    followerList_ = std::move(list);
    if (!friendList_)
        return;
    if (followerList_)
        for (const auto& follower : *followerList_) {
            if (!follower || follower->followState != UserProfileData::FOLLOWSTATE_FOLLOW_MUTUAL)
                continue;
            for (const auto& friendProfile : *friendList_)
                if (friendProfile && friendProfile->encodedUid == follower->encodedUid &&
                    friendProfile->followState == UserProfileData::FOLLOWSTATE_FOLLOW) {
                    // Only a friend in the plain follow state is raised; other states stay as they
                    // are.
                    friendProfile->followState = UserProfileData::FOLLOWSTATE_FOLLOW_MUTUAL;
                    break;
                }
        }
    // Runs against the list just stored: a friend still marked mutual but absent from it goes back
    // to a one-sided follow.
    for (const auto& friendProfile : *friendList_)
        if (friendProfile && friendProfile->followState == UserProfileData::FOLLOWSTATE_FOLLOW_MUTUAL &&
            !firstWithUid(followerList_, friendProfile->encodedUid))
            friendProfile->followState = UserProfileData::FOLLOWSTATE_FOLLOW;
}

// The friend entry wins unless its state is 0; then the follower entry decides, and 0 means
// neither list knows a relation.
int32_t UserDataWrapper::getFriendState(int32_t encodedUid) const
{
    if (const auto profile = firstWithUid(friendList_, encodedUid); profile && profile->followState != 0)
        return profile->followState;
    const auto follower = firstWithUid(followerList_, encodedUid);
    return follower ? follower->followState : 0;
}

} // namespace tav

/*
 * Installs the player record and answers simple identity and time questions from it. A login reply
 * runs through init first, which replaces the record and clears session state, and then its
 * remaining values are laid over that fresh state. The record is static and shared, while
 * count-down marks, friends and counters sit in the one wrapper instance.
 */
#include "tav/data/UserDataWrapperInternal.h"

namespace tav {

using namespace userdata_internal;

// ---- lifecycle ----

void UserDataWrapper::init(std::shared_ptr<UserData> record)
{
    // The locale must be read before the move below empties the pointer; a null record leaves the
    // locale as it was.
    if (record)
        zokr::Zo::setLocale(record->locale);
    data = std::move(record);
    const uint32_t now = zokr::Zo::timer();
    wrapper.lastUpdateStaminaTime_ = now;
    wrapper.lastUpdateBoostTime_ = now;
    wrapper.setFollowerList(std::nullopt);
    wrapper.setFollowerNum(-1);
    wrapper.dialogSystemMails_.clear();
    wrapper.setReinforcedRoboList(std::nullopt);
}

void UserDataWrapper::applyLoginData(const Value& reply)
{
    const Value::List none;
    const Value::List& values = reply.isList() ? reply.asList() : none;
    // Positions past the end of a short reply, or of one that isn't a list, read as a default
    // Value.
    auto at = [&values](size_t index) { return index < values.size() ? values[index] : Value(); };
    init(at(0).recordAs<UserData>());
    // Stays nullopt when the reply holds no list, which differs from an engaged but empty list.
    std::optional<Profiles> friends;
    if (at(1).isList()) {
        friends.emplace();
        for (const Value& element : at(1).asList())
            if (auto profile = element.recordAs<UserProfileData>())
                friends->push_back(std::move(profile));
    }
    wrapper.setFriendList(std::move(friends));
    wrapper.setNumMails(countOf(at(2)));
    // Has to follow init, which sets this count to -1.
    wrapper.setFollowerNum(countOf(at(3)));
    GuildDataWrapper::init(at(4).recordAs<GuildData>());
}

void UserDataWrapper::resetForTests()
{
    wrapper = UserDataWrapper();
    data.reset();
}

// ---- identity and time ----

int32_t UserDataWrapper::getUid() const
{
    return data ? data->uid : -1;
}

std::string UserDataWrapper::toFriendKey(int32_t encodedUid)
{
    std::string key = std::to_string(encodedUid);
    // Pads with leading zeros to five characters: 42 gives "00042", while 1234567 stays as it is.
    if (key.size() < 5)
        key.insert(0, 5 - key.size(), '0');
    return key;
}

std::string UserDataWrapper::getFriendKey() const
{
    return data ? toFriendKey(data->encodedUid) : "---";
}

std::string UserDataWrapper::getPlayerName() const
{
    return record().playerName;
}

std::string UserDataWrapper::getProfileComment() const
{
    const std::string& comment = record().profileComment;
    return comment.empty() ? GameSetting::getUIText("option.player.comment.def") : comment;
}

int32_t UserDataWrapper::getTimeZoneOffset() const
{
    return record().timeZoneOffset;
}

TimeZoneUtil::CalendarTime UserDataWrapper::getTimeZoneTime() const
{
    return TimeZoneUtil::getTimeZoneTime(getTimeZoneOffset());
}

double UserDataWrapper::getTimeZoneTimeInMillis() const
{
    return TimeZoneUtil::getTimeZoneTimeInMillis(getTimeZoneOffset());
}

} // namespace tav

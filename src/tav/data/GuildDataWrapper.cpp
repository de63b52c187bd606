/*
 * Keeps the player's current guild and a separately held reservation flag in one process-wide
 * object, and answers membership questions from it. The guild is shared, not copied: member and
 * flag changes are made in the GuildData that init received, so other holders of that pointer see
 * them. Calls made without a guild give a fixed answer or do nothing. The own-uid tests also
 * depend on UserDataWrapper::data being set.
 */
#include "tav/data/GuildDataWrapper.h"

#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"

#include <algorithm>

namespace tav {

namespace {

// The two pointers are independent: dropping the guild leaves the reservation flag in place.
struct Held {
    std::shared_ptr<GuildData> guild;
    std::shared_ptr<GuildFlagData> reservationGuildFlag;
};

Held& held()
{
    static Held instance;
    return instance;
}

std::shared_ptr<UserProfileData> memberWithUid(int32_t encodedUid)
{
    const auto& guild = held().guild;
    if (!guild || !guild->guildMember)
        return nullptr;
    for (const auto& member : *guild->guildMember)
        if (member && member->encodedUid == encodedUid)
            return member;
    return nullptr;
}

bool isOwnUid(int32_t encodedUid)
{
    // Until the user data is there, no uid counts as the player's own.
    return UserDataWrapper::data && UserDataWrapper::data->encodedUid == encodedUid;
}

} // namespace

const std::shared_ptr<GuildData>& GuildDataWrapper::data()
{
    return held().guild;
}

void GuildDataWrapper::init(std::shared_ptr<GuildData> guild)
{
    held().guild = std::move(guild);
}

bool GuildDataWrapper::hasGuildFlagData()
{
    return data() && data()->guildFlagData;
}

std::shared_ptr<GuildFlagData> GuildDataWrapper::getGuildFlagData(bool clone)
{
    // A default flag made here is not attached to the guild; it needs setGuildFlag for that.
    // Without clone, edits to the returned flag change the guild's own.
    if (!hasGuildFlagData())
        return createGuildFlagData();
    const auto& flag = data()->guildFlagData;
    return clone ? std::make_shared<GuildFlagData>(*flag) : flag;
}

void GuildDataWrapper::setGuildFlag(std::shared_ptr<GuildFlagData> flag)
{
    if (data())
        data()->guildFlagData = std::move(flag);
}

std::shared_ptr<GuildFlagData> GuildDataWrapper::createGuildFlagData()
{
    auto flag = std::make_shared<GuildFlagData>();
    flag->guildIconBaseID = 24;
    flag->guildIconDecorID = 15;
    flag->guildIconMainID = -1;
    flag->guildIconBaseAlignment = 4;
    flag->guildIconDecorAlignment = 4;
    flag->guildIconMainAlignment = 4;
    return flag;
}

void GuildDataWrapper::setReservationGuildFlag(std::shared_ptr<GuildFlagData> flag)
{
    held().reservationGuildFlag = std::move(flag);
}

const std::shared_ptr<GuildFlagData>& GuildDataWrapper::getReservationGuildFlag()
{
    return held().reservationGuildFlag;
}

const std::optional<std::vector<std::shared_ptr<UserProfileData>>>& GuildDataWrapper::getGuildMember()
{
    // A static empty value lets the method return a reference even with no guild.
    static const std::optional<std::vector<std::shared_ptr<UserProfileData>>> none;
    return data() ? data()->guildMember : none;
}

std::shared_ptr<UserProfileData> GuildDataWrapper::getGuildMemberProfileData(int32_t encodedUid)
{
    return isOwnUid(encodedUid) ? nullptr : memberWithUid(encodedUid);
}

void GuildDataWrapper::removeGuildMember(int32_t encodedUid)
{
    const auto& guild = data();
    if (!guild)
        return;
    // Tested before the member list, so the player can leave a guild that came without one.
    if (isOwnUid(encodedUid)) {
        init(nullptr);
        // guild refers to the slot init has just cleared, so it must not be used past this point.
        return;
    }
    if (!guild->guildMember)
        return;
    auto& members = *guild->guildMember;
    const auto found = std::find_if(members.begin(), members.end(),
                                    [encodedUid](const auto& m) { return m && m->encodedUid == encodedUid; });
    if (found != members.end())
        members.erase(found);
}

void GuildDataWrapper::addGuildMember(std::shared_ptr<UserProfileData> profile)
{
    const auto& guild = data();
    if (!guild)
        return;
    if (!guild->guildMember)
        guild->guildMember.emplace();
    guild->guildMember->push_back(std::move(profile));
}

bool GuildDataWrapper::isGuildMemberMax()
{
    // No guild counts as full. A missing rule gives a limit of 0, which is also full; with a limit
    // of 30, 29 members leave room and 30 do not.
    const auto& guild = data();
    if (!guild)
        return true;
    const int32_t members = guild->guildMember ? int32_t(guild->guildMember->size()) : 0;
    const int32_t limit = GameSetting::def && GameSetting::def->rule ? GameSetting::def->rule->maxGuildMemberNum : 0;
    return members >= limit;
}

bool GuildDataWrapper::isGuildMember(int32_t encodedUid)
{
    return memberWithUid(encodedUid) != nullptr;
}

void GuildDataWrapper::resetForTests()
{
    held() = Held();
}

} // namespace tav

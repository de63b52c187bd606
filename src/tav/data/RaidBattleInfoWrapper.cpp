/*
 * Wraps a shared raid record and derives its values on request, so later changes to the record
 * show in most getters. The clock is read once at construction; the rest getters subtract the time
 * elapsed since then from the record's stored rests, which are themselves not counted down. Group
 * settings are read through group(), which stands in defaults when the raid has no group. The
 * sub-boss maps are the exception: they are built on first use and feed the totals from then on.
 */
#include "tav/data/RaidBattleInfoWrapper.h"

#include "tav/data/GameSetting.h"
#include "tav/data/GuildDataWrapper.h"
#include "tav/data/UserDataWrapper.h"

#include "zokr/util/ZoNumber.h"

#include <algorithm>
#include <stdexcept>

namespace tav {

using zokr::ZoNumber;

// The record must not be null, because the other methods dereference info_ without a check.
RaidBattleInfoWrapper::RaidBattleInfoWrapper(std::shared_ptr<RaidBattleInfo> record)
    : info_(std::move(record)), startTime_(UserDataWrapper::wrapper.getTimeZoneTimeInMillis())
{
    if (!info_)
        throw std::invalid_argument("a raid view needs a raid");
}

std::shared_ptr<RaidBattleInfoWrapper> RaidBattleInfoWrapper::getRaidInfoWrapper(std::shared_ptr<RaidBattleInfo> record)
{
    return std::make_shared<RaidBattleInfoWrapper>(std::move(record));
}

// A missing list stays missing, while an empty one gives an empty result. Null records are
// skipped, since the constructor would throw on them.
std::optional<std::vector<std::shared_ptr<RaidBattleInfoWrapper>>> RaidBattleInfoWrapper::getRaidInfoWrappers(
    const std::optional<std::vector<std::shared_ptr<RaidBattleInfo>>>& list)
{
    if (!list)
        return std::nullopt;
    std::vector<std::shared_ptr<RaidBattleInfoWrapper>> wrappers;
    for (const auto& record : *list)
        if (record)
            wrappers.push_back(std::make_shared<RaidBattleInfoWrapper>(record));
    return wrappers;
}

std::shared_ptr<RaidGroupDef> RaidBattleInfoWrapper::raidGroup() const
{
    return info_->raidGroup;
}

const RaidGroupDef& RaidBattleInfoWrapper::group() const
{
    // One shared default group lets the getters return references and plain fields without a null
    // check; being static, it outlives each reference handed out.
    static const RaidGroupDef none;
    return info_->raidGroup ? *info_->raidGroup : none;
}

int32_t RaidBattleInfoWrapper::bossId() const { return group().boss ? group().boss->roboId : 0; }
int32_t RaidBattleInfoWrapper::bossIx() const { return group().boss ? group().boss->ix : 0; }
int32_t RaidBattleInfoWrapper::bossIy() const { return group().boss ? group().boss->iy : 0; }
int32_t RaidBattleInfoWrapper::bossNumCombines() const { return group().boss ? group().boss->numCombines : 0; }

// A positive dummyRoboId replaces the real boss for display only; bossId() still gives the real
// one.
int32_t RaidBattleInfoWrapper::indicateBossId() const
{
    return group().dummyRoboId > 0 ? group().dummyRoboId : bossId();
}

bool RaidBattleInfoWrapper::powerUpMeteorEnabled() const
{
    // Only the table's presence counts, so a table that is present but empty also enables the
    // meteor.
    return !isMaster() && info_->raidGroup && info_->raidGroup->meteorPower.has_value();
}

int32_t RaidBattleInfoWrapper::timelimit() const
{
    return isMaster() ? group().timelimit : group().rescueTimelimit;
}

double RaidBattleInfoWrapper::hpRate() const
{
    // The cast comes before the division, so 250 of 1000 gives 0.25 and not an integer 0.
    return double(info_->hp) / info_->maxHp;
}

// The list is flat, id then hit points: [7, 500, 8, 300] gives 7 to 500 and 8 to 300. A last id
// without a value is dropped. The map is not cleared first.
RaidBattleInfoWrapper::HpMap& RaidBattleInfoWrapper::fill(HpMap& map, const std::optional<std::vector<int32_t>>& pairs)
{
    if (pairs)
        for (size_t i = 0; i + 1 < pairs->size(); i += 2)
            map.set((*pairs)[i], (*pairs)[i + 1]);
    return map;
}

RaidBattleInfoWrapper::HpMap& RaidBattleInfoWrapper::getSubHpMap(HpMap* target)
{
    if (target)
        return fill(*target, info_->subHpList);
    if (!subHpMap_) {
        subHpMap_ = std::make_shared<HpMap>();
        fill(*subHpMap_, info_->subHpList);
    }
    return *subHpMap_;
}

RaidBattleInfoWrapper::HpMap& RaidBattleInfoWrapper::getSubMaxHpMap(HpMap* target)
{
    if (target)
        return fill(*target, info_->subMaxHpList);
    if (!subMaxHpMap_) {
        subMaxHpMap_ = std::make_shared<HpMap>();
        fill(*subMaxHpMap_, info_->subMaxHpList);
    }
    return *subMaxHpMap_;
}

// The boss's own hit points are read from the record at each call, but the sub-bosses come from
// the kept map, so a later change of subHpList does not reach this total.
int32_t RaidBattleInfoWrapper::totalHp()
{
    int64_t total = info_->hp;
    for (const auto& [id, hp] : getSubHpMap())
        total += hp;
    return int32_t(total);
}

int32_t RaidBattleInfoWrapper::totalMaxHp()
{
    int64_t total = info_->maxHp;
    for (const auto& [id, hp] : getSubMaxHpMap())
        total += hp;
    return int32_t(total);
}

double RaidBattleInfoWrapper::totalHpRate()
{
    return double(totalHp()) / totalMaxHp();
}

double RaidBattleInfoWrapper::elapsed() const
{
    return UserDataWrapper::wrapper.getTimeZoneTimeInMillis() - startTime_;
}

int32_t RaidBattleInfoWrapper::restTime() const
{
    // Without isCountTime the stored rest stands still and is returned as it is. With it, a rest
    // of 60000 read 15000 ms after construction gives 45000, and never less than 0.
    if (!info_->isCountTime)
        return info_->restTime;
    return ZoNumber::toInt32(std::max(0.0, info_->restTime - elapsed()));
}

int32_t RaidBattleInfoWrapper::nextBattleRestTime() const
{
    return ZoNumber::toInt32(std::max(0.0, info_->nextBattleRestTime - elapsed()));
}

int32_t RaidBattleInfoWrapper::rescueRestTime() const
{
    return ZoNumber::toInt32(std::max(0.0, info_->rescueRestTime - elapsed()));
}

bool RaidBattleInfoWrapper::existsUser(int32_t encodedUid) const
{
    const auto& users = info_->userList;
    return users && std::find(users->begin(), users->end(), encodedUid) != users->end();
}

// Each score entry is a user id followed by a score; shorter entries are skipped. Guild raids look
// the user up among guild members, others among friends, and users without a profile are left out.
RaidBattleInfoWrapper::AttackedUsers RaidBattleInfoWrapper::getAttackedUserList() const
{
    AttackedUsers users;
    if (!info_->scoreList)
        return users;
    const bool guildRaid = group().guildRaidBattle;
    for (const auto& pair : *info_->scoreList) {
        if (pair.size() < 2)
            continue;
        auto profile = guildRaid ? GuildDataWrapper::getGuildMemberProfileData(pair[0])
                                 : UserDataWrapper::wrapper.getFriendUserProfileData(pair[0]);
        if (profile)
            users.emplace_back(std::move(profile), pair[1]);
    }
    // The stable sort keeps users with equal scores in the record's order.
    std::stable_sort(users.begin(), users.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return users;
}

// The group's table is read at the raid's level and the result rounded; a group without the table
// gives 0.
int32_t RaidBattleInfoWrapper::enemyAtkLvBase() const
{
    const auto& table = group().enemyAtkLvBase;
    return table ? ZoNumber::roundedInt(GameSetting::getLinearDataValue(table, info_->level)) : 0;
}

int32_t RaidBattleInfoWrapper::enemyHpLvBase() const
{
    const auto& table = group().enemyHpLvBase;
    return table ? ZoNumber::roundedInt(GameSetting::getLinearDataValue(table, info_->level)) : 0;
}

} // namespace tav

/*
 * Runs the player's countdowns for stamina, boost tickets and raids, and decides when the follower
 * list is due for a reload. Each countdown has its own time mark: a setter stores the rest times
 * and restarts the mark, and the matching update method subtracts the time elapsedSince reports.
 * The update methods need to be called repeatedly, since the getters return the rest times as last
 * updated and do not look at the clock.
 */
#include "tav/data/UserDataWrapperInternal.h"

namespace tav {

using namespace userdata_internal;

// ---- timers ----

int32_t UserDataWrapper::elapsedSince(uint32_t& mark)
{
    const uint32_t now = zokr::Zo::timer();
    // The unsigned subtraction stays right when the timer wraps: from 0xFFFFFFF0 to 0x10 it gives
    // 32.
    const int32_t elapsed = int32_t(now - mark);
    mark = now;
    return elapsed;
}

std::shared_ptr<StaminaData> UserDataWrapper::getStaminaData() const { return record().stamina; }

void UserDataWrapper::setStaminaData(std::shared_ptr<StaminaData> stamina)
{
    // Restarting the mark keeps time that passed before this data arrived from being charged to
    // it.
    lastUpdateStaminaTime_ = zokr::Zo::timer();
    record().stamina = std::move(stamina);
}

void UserDataWrapper::consumeStamina(int32_t amount)
{
    if (const auto& stamina = record().stamina)
        stamina->currentValue = int16_t(stamina->currentValue - amount);
}

bool UserDataWrapper::updateStamina()
{
    // Taken before the checks, so the mark also moves while nothing charges and idle time is not
    // credited later.
    const int32_t delta = elapsedSince(lastUpdateStaminaTime_);
    StaminaData* stamina = data ? data->stamina.get() : nullptr;
    // -1 marks a charge that does not run; any other rest at or below 0 is a point still owed
    // after a long pause, added one per call.
    if (!stamina || stamina->nextChargeTimeRest == NOT_CHARGING)
        return false;
    stamina->nextChargeTimeRest -= delta;
    if (stamina->nextChargeTimeRest > 0)
        return false;
    stamina->currentValue = int16_t(stamina->currentValue + 1);
    if (stamina->currentValue >= stamina->maxChargeableValue) {
        stamina->nextChargeTimeRest = NOT_CHARGING;
    } else {
        const RuleDef* r = rule();
        // Adding to the rest, not replacing it, keeps the overshoot. With a charge time of 10, a
        // rest of 5 and a delta of 25, the rest goes to -20, a point is added and -10 remains for
        // the next calls.
        stamina->nextChargeTimeRest += r ? r->staminaChargeTime : 0;
    }
    return true;
}

const std::optional<std::vector<int32_t>>& UserDataWrapper::getBoostTicketTimes() const
{
    return record().boostRestTimes;
}

void UserDataWrapper::setBoostTicketTimes(std::optional<std::vector<int32_t>> times)
{
    record().boostRestTimes = std::move(times);
    lastUpdateBoostTime_ = zokr::Zo::timer();
}

int32_t UserDataWrapper::getBoostTicketRestTime(int32_t id) const
{
    return elementOr(record().boostRestTimes, id, 0);
}

void UserDataWrapper::updateBoostTimes()
{
    const int32_t delta = elapsedSince(lastUpdateBoostTime_);
    if (!data || !data->boostRestTimes)
        return;
    // Rests at or below 0 are left as they are; running ones stop at 0.
    for (int32_t& rest : *data->boostRestTimes)
        if (rest > 0)
            rest = std::max(0, rest - delta);
}

int32_t UserDataWrapper::getBoostBonus(int32_t id) const
{
    return getBoostTicketRestTime(id) > 0 ? UserData::BOOST_VALUE : 0;
}

int32_t UserDataWrapper::applyBoostBonus(int32_t id, int32_t value) const
{
    if (getBoostTicketRestTime(id) <= 0)
        return value;
    // BOOST_VALUE is a percentage added on top of value; only the added part is rounded.
    return value + ZoNumber::roundedInt(double(value) * UserData::BOOST_VALUE / 100);
}

void UserDataWrapper::setRaidBattleInfoByString(const std::string& text)
{
    const auto fields = ServerText::splitAtCommas(text);
    // A missing field reads as 0, so a short text is accepted.
    auto field = [&fields](size_t index) { return index < fields.size() ? ServerText::leadingNumber(fields[index]) : 0; };
    raidNum_ = field(0);
    raidEscapeRestTime_ = field(1);
    raidNextBattleRestTime_ = field(2);
    isCountTime_ = field(3) == 1;
    // Fields from the fifth on are rescue times, one each: "2,600,30,1,900" gives two raids, an
    // escape rest of 600, a next-battle rest of 30, a running clock and one rescue rest of 900.
    rescueRestTime_.clear();
    for (size_t i = 4; i < fields.size(); ++i)
        rescueRestTime_.push_back(field(i));
    lastUpdateRaidInfoTime_ = zokr::Zo::timer();
}

void UserDataWrapper::setRaidBattleInfo(const std::vector<std::shared_ptr<RaidBattleInfoWrapper>>* list)
{
    // Everything is reset first, so a null list or one without an own raid leaves no old times
    // behind.
    raidNum_ = 0;
    raidEscapeRestTime_ = 0;
    raidNextBattleRestTime_ = 0;
    isCountTime_ = true;
    rescueRestTime_.clear();
    lastUpdateRaidInfoTime_ = zokr::Zo::timer();
    if (!list)
        return;
    raidNum_ = int32_t(list->size());
    for (const auto& raid : *list) {
        if (!raid)
            continue;
        if (raid->isMaster()) {
            raidEscapeRestTime_ = raid->restTime();
            raidNextBattleRestTime_ = raid->nextBattleRestTime();
            isCountTime_ = raid->isCountTime();
        } else {
            rescueRestTime_.push_back(raid->rescueRestTime());
        }
    }
}

void UserDataWrapper::updateRaidBattleInfo()
{
    const int32_t delta = elapsedSince(lastUpdateRaidInfoTime_);
    if (raidEscapeRestTime_ > 0 && isCountTime_) {
        raidEscapeRestTime_ = std::max(0, raidEscapeRestTime_ - delta);
        // The check for a positive rest above lets this happen once per raid: at 0 the raid is
        // gone and leaves the count.
        if (raidEscapeRestTime_ == 0)
            raidNum_ = std::max(0, raidNum_ - 1);
    }
    if (raidNextBattleRestTime_ > 0)
        raidNextBattleRestTime_ = std::max(0, raidNextBattleRestTime_ - delta);
    // The index advances only when nothing was erased, because an erase moves the next entry into
    // slot i. With rests 5 and 20 and a delta of 10, the first goes, raidNum_ drops by one and the
    // second becomes 10.
    for (size_t i = 0; i < rescueRestTime_.size();) {
        rescueRestTime_[i] = std::max(0, rescueRestTime_[i] - delta);
        if (rescueRestTime_[i] == 0) {
            raidNum_ = std::max(0, raidNum_ - 1);
            rescueRestTime_.erase(rescueRestTime_.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
}

// Not a plain query: a true answer restarts the interval, so the next call says false until
// reloadFollowerTime has passed again, unless followerNum_ is still -1.
bool UserDataWrapper::needUpdateFollowerList()
{
    bool answer = followerNum_ == -1;
    const uint32_t now = zokr::Zo::timer();
    const RuleDef* r = rule();
    if (answer || int32_t(now - lastUpdateFollowerTime_) > (r ? r->reloadFollowerTime : 0)) {
        answer = true;
        lastUpdateFollowerTime_ = now;
    }
    return answer;
}

} // namespace tav

/*
 * Reads and changes the balances and counters of the player record in place. Metal is split into a
 * paid and a free part, and its operations check the amount before touching either. Tickets,
 * battle items, notices and play counts are lists indexed by id: writers grow the list to reach an
 * id and ignore negative ones, while readers fall back to a default.
 */
#include "tav/data/UserDataWrapperInternal.h"

namespace tav {

using namespace userdata_internal;

// ---- currencies ----

int32_t UserDataWrapper::getMoney() const { return record().money; }
// Unlike the metal operations this has no sign check, so a negative amount lowers the balance.
void UserDataWrapper::addMoney(int32_t amount) { record().money += amount; }
int32_t UserDataWrapper::getMetal() const { return record().chargeMetal + record().freeMetal; }
int32_t UserDataWrapper::getChargeMetal() const { return record().chargeMetal; }
int32_t UserDataWrapper::getFreeMetal() const { return record().freeMetal; }

void UserDataWrapper::addChargeMetal(int32_t amount)
{
    if (amount <= 0)
        throw std::invalid_argument("paid metal to add must be positive");
    record().chargeMetal += amount;
}

void UserDataWrapper::addFreeMetal(int32_t amount)
{
    if (amount <= 0)
        throw std::invalid_argument("free metal to add must be positive");
    record().freeMetal += amount;
}

void UserDataWrapper::consumeMetal(int32_t amount)
{
    UserData& r = record();
    if (amount <= 0)
        throw std::invalid_argument("metal to pay must be positive");
    // When paid metal covers the price, free metal stays untouched.
    if (r.chargeMetal >= amount) {
        r.chargeMetal -= amount;
        return;
    }
    // The shortfall falls on free metal: with 30 paid and 100 free, a price of 50 leaves a rest of
    // 20, so 0 paid and 80 free remain. The check comes before both writes, so a throw leaves the
    // two balances unchanged.
    const int32_t rest = amount - r.chargeMetal;
    if (rest > r.freeMetal)
        throw std::runtime_error("not enough metal to pay " + std::to_string(amount));
    r.freeMetal -= rest;
    r.chargeMetal = 0;
}

void UserDataWrapper::consumeChargeMetal(int32_t amount)
{
    UserData& r = record();
    if (amount <= 0)
        throw std::invalid_argument("paid metal to pay must be positive");
    // Free metal never fills the gap here, even when the total would be enough.
    if (amount > r.chargeMetal)
        throw std::runtime_error("not enough paid metal to pay " + std::to_string(amount));
    r.chargeMetal -= amount;
}

// ---- gacha tickets, battle items, notices, gacha play counts ----

int32_t UserDataWrapper::getGachaTicket(int32_t id) const
{
    return elementOr(record().gachaTicket, id, 0);
}

void UserDataWrapper::addGachaTicket(int32_t id, int32_t amount)
{
    if (id < 0)
        return;
    int32_t& count = grownElement(record().gachaTicket, id);
    count = count != 0 ? count + amount : amount;
}

int32_t UserDataWrapper::getBattleItemNum(int32_t id) const
{
    return elementOr<uint8_t>(record().battleItems, id, 0);
}

void UserDataWrapper::addBattleItem(int32_t id, int32_t amount)
{
    if (id < 0)
        return;
    uint8_t& count = grownElement(record().battleItems, id);
    // The sum is cut to one byte: 250 plus 10 becomes 4. With the default amount of 0 the count
    // stays the same, though the list may still grow.
    count = uint8_t(count + amount);
}

int32_t UserDataWrapper::checkNotice(int32_t type) const
{
    const auto& notices = record().noticeFlagData;
    if (!notices || !notices->noticeFlags)
        return -1;
    const auto& flags = *notices->noticeFlags;
    // Returns the lowest index whose entry matches the type and is set; -1 means none does.
    for (size_t i = 0; i < flags.size(); ++i)
        if (NoticeFlagData::screenTypeOf(flags[i]) == type && NoticeFlagData::stateOf(flags[i]) == NoticeFlagData::FLAG_SET)
            return int32_t(i);
    return -1;
}

int32_t UserDataWrapper::getNoticeFlag(int32_t index) const
{
    const auto& notices = record().noticeFlagData;
    return notices ? NoticeFlagData::stateOf(elementOr<uint8_t>(notices->noticeFlags, index, 0)) : 0;
}

int32_t UserDataWrapper::setNoticeFlag(int32_t index, int32_t type, int32_t flag)
{
    // The type goes above the low four bits and the flag into them: type 2 with flag 1 packs to
    // 33. A flag above 15 would spill into the type, and type bits beyond the byte are lost.
    const uint8_t value = uint8_t(type << 4 | flag);
    // A negative index stores nothing, yet the caller still gets the packed value.
    if (index < 0)
        return value;
    auto& notices = record().noticeFlagData;
    // The notice record is created on first write, so a player without one needs no setup.
    if (!notices)
        notices = std::make_shared<NoticeFlagData>();
    grownElement(notices->noticeFlags, index) = value;
    return value;
}

int32_t UserDataWrapper::getGachaPlayCount(int32_t gachaId) const
{
    return elementOr(record().gachaPlayCounts, gachaId, 0);
}

void UserDataWrapper::increaseGachaPlayCount(int32_t gachaId)
{
    if (gachaId >= 0)
        ++grownElement(record().gachaPlayCounts, gachaId);
}

void UserDataWrapper::setGachaPlayCounts(std::optional<std::vector<int32_t>> counts)
{
    // Replaces the whole list, discarding counts added locally through increaseGachaPlayCount.
    record().gachaPlayCounts = std::move(counts);
}

void UserDataWrapper::setRedrawGachaStartTime(double time) { record().redrawGachaStartTime = time; }
double UserDataWrapper::getRedrawGachaStartTime() const { return record().redrawGachaStartTime; }
double UserDataWrapper::getNextDailyPresentTime() const { return record().nextDailyPresentTime; }

} // namespace tav

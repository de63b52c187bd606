/*
 * Applies reward items to the player record and tells whether a reward still fits. addItem picks
 * the action by the item's kind but takes the content from the value passed beside it. isItemLimit
 * sends the kinds to the add...Enabled checks, which only read the record. addItem does not
 * consult those checks itself, so a caller that cares about the caps asks first.
 */
#include "tav/data/UserDataWrapperInternal.h"

namespace tav {

using namespace userdata_internal;

// ---- rewards and caps ----

void UserDataWrapper::addItem(const ItemParam& item, const Value& value)
{
    // Money, metal and rank points carry their amount in id, while battle items and gacha tickets
    // use id for which one and num for how many. A null param leaves those kinds unchanged.
    const auto param = value.recordAs<ItemParam>();
    switch (item.kind) {
    case ItemParam::KIND_ROBO:
        addRobo(value.recordAs<RoboData>());
        break;
    case ItemParam::KIND_MONEY:
        if (param)
            addMoney(param->id);
        break;
    case ItemParam::KIND_BATTLE:
        if (param)
            addBattleItem(param->id, param->num);
        break;
    // The value brings a complete stamina record, not an amount to add.
    case ItemParam::KIND_STAMINA:
        if (auto stamina = value.recordAs<StaminaData>())
            setStaminaData(std::move(stamina));
        break;
    case ItemParam::KIND_FREE_METAL:
        if (param)
            addFreeMetal(param->id);
        break;
    case ItemParam::KIND_CHARGE_METAL:
        if (param)
            addChargeMetal(param->id);
        break;
    case ItemParam::KIND_GACHA_TICKET:
        if (param)
            addGachaTicket(param->id, param->num);
        break;
    case ItemParam::KIND_RANKPOINT:
        if (param)
            addRankPoint(param->id);
        break;
    case ItemParam::KIND_BOOST_TICKET:
        if (value.isList())
            setBoostTicketTimes(intsOf(value));
        break;
    case ItemParam::KIND_CHALLENGE_CUBE:
        setChallengeCube(value.recordAs<ChallengeCubeData>());
        break;
    default:
        break;
    }
}

bool UserDataWrapper::isItemLimit(const ItemParam* item) const
{
    // True means there is no room. A null item and kinds without a check here, such as rank
    // points, are never at a limit.
    if (!item)
        return false;
    switch (item->kind) {
    case ItemParam::KIND_ROBO:
        return !addRoboEnabled(1);
    case ItemParam::KIND_MONEY:
        return !addMoneyEnabled(item->id);
    case ItemParam::KIND_BATTLE:
        return !addBattleItemEnabled(item->id, item->num);
    case ItemParam::KIND_STAMINA:
        return !addStaminaEnabled(item->id);
    // Both metals share one cap, checked against their sum.
    case ItemParam::KIND_FREE_METAL:
    case ItemParam::KIND_CHARGE_METAL:
        return !addMetalEnabled(item->id);
    case ItemParam::KIND_GACHA_TICKET:
        return !addGachaTicketEnabled(item->id, item->num);
    case ItemParam::KIND_BOOST_TICKET:
        return !addBoostTicketEnabled(item->id, item->num);
    case ItemParam::KIND_CHALLENGE_CUBE:
        return !addChallengeCubeEnabled(1);
    default:
        return false;
    }
}

bool UserDataWrapper::addMoneyEnabled(int64_t amount) const
{
    // Reaching the cap exactly is allowed: with a cap of 100, 90 held and 10 more passes, 11 does
    // not. The int64_t amount keeps the subtraction in 64 bits.
    return record().money <= UserData::MONEY_MAX - amount;
}

bool UserDataWrapper::addMetalEnabled(int64_t amount) const
{
    return int64_t(record().chargeMetal) + record().freeMetal <= UserData::METAL_MAX - amount;
}

bool UserDataWrapper::addGachaTicketEnabled(int32_t id, int64_t amount) const
{
    return getGachaTicket(id) <= UserData::TICKET_MAX - amount;
}

bool UserDataWrapper::addBattleItemEnabled(int32_t id, int64_t amount) const
{
    return getBattleItemNum(id) <= UserData::BATTLEITEM_MAX - amount;
}

bool UserDataWrapper::addStaminaEnabled(int64_t amount) const
{
    const auto& stamina = record().stamina;
    return (stamina ? stamina->currentValue : 0) <= StaminaData::STAMINA_MAX - amount;
}

bool UserDataWrapper::addBoostTicketEnabled(int32_t id, int64_t amount) const
{
    // The amount is scaled by 60000 before the comparison, so 5 needs 300000 of room below
    // BOOST_MAX.
    return getBoostTicketRestTime(id) <= UserData::BOOST_MAX - amount * 60000;
}

bool UserDataWrapper::addChallengeCubeEnabled(int64_t amount) const
{
    return getChallengeCubeNum() <= record().maxChallengeCubes - amount;
}

bool UserDataWrapper::addRoboEnabled(int64_t amount) const
{
    // The bound is the hard limit, not the garage size: with maxRobos 128 and roboMaxNum 256, the
    // 256th robo still fits.
    return hasRoboNum() <= record().roboMaxNum - amount;
}

UserDataWrapper::AddedItems UserDataWrapper::addItems(const std::vector<std::shared_ptr<ItemParam>>& items)
{
    AddedItems added;
    for (const auto& item : items) {
        if (!item)
            continue;
        if (item->kind != ItemParam::KIND_ROBO) {
            addItem(*item, Value());
            continue;
        }
        added.newFlags.push_back(isAcquiredRobo(item->id) ? 0 : 1);
        const auto def = GameSetting::getRoboDef(item->id);
        const auto evolving = def && !def->organizeDisabled ? getEvolutionRobo(item->id) : nullptr;
        if (!evolving) {
            // Null entries keep before, after and newFlags the same length, one entry for each
            // robo item.
            added.before.push_back(nullptr);
            added.after.push_back(nullptr);
            continue;
        }
        // Cloned before roboEvolution changes the owned robo in place, or before would show the
        // new grade. The result is cloned too, because a later item may evolve the same robo
        // again.
        added.before.push_back(RoboDataWrapper::clone(*evolving));
        const auto evolved = roboEvolution(item->id);
        added.after.push_back(evolved ? RoboDataWrapper::clone(*evolved) : nullptr);
    }
    return added;
}

} // namespace tav

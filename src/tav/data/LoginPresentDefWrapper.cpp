/*
 * Reads a login present calendar in which the definition, the day list, a day's entry or its
 * presents may each be absent. The robo and money queries filter the list from
 * getLoginPresentsForIndex, so the range check on the day lives there alone.
 */
#include "tav/data/LoginPresentDefWrapper.h"

namespace tav {

std::shared_ptr<LoginPresentDefWrapper> LoginPresentDefWrapper::getLoginPresentData(std::shared_ptr<LoginPresentDef> def)
{
    return std::make_shared<LoginPresentDefWrapper>(std::move(def));
}

std::optional<std::string> LoginPresentDefWrapper::getMessage() const
{
    return def_ ? std::optional<std::string>(def_->message) : std::nullopt;
}

int32_t LoginPresentDefWrapper::getLoginPresentDataLength() const
{
    return def_ && def_->loginpresent ? int32_t(def_->loginpresent->size()) : 0;
}

std::optional<LoginPresentDefWrapper::Items> LoginPresentDefWrapper::getLoginPresentsForIndex(int32_t day) const
{
    // Without a definition or day list the length is 0, so this check also guards the dereferences
    // below.
    if (day < 0 || day >= getLoginPresentDataLength())
        return std::nullopt;
    const auto& entry = (*def_->loginpresent)[size_t(day)];
    // A day inside the calendar without an entry or presents gives an empty list, not nullopt.
    Items presents;
    if (entry && entry->presents)
        presents = *entry->presents;
    return presents;
}

std::optional<LoginPresentDefWrapper::Items> LoginPresentDefWrapper::getLoginPresentRobo(int32_t day) const
{
    auto presents = getLoginPresentsForIndex(day);
    if (!presents)
        return std::nullopt;
    Items robos;
    for (const auto& item : *presents)
        if (item && item->kind == ItemParam::KIND_ROBO)
            robos.push_back(item);
    return robos;
}

int32_t LoginPresentDefWrapper::getLoginPresentMoney(int32_t day) const
{
    // A money item carries its amount in id, so two with ids 100 and 50 give 150. A day outside
    // the calendar gives 0.
    int32_t money = 0;
    if (const auto presents = getLoginPresentsForIndex(day))
        for (const auto& item : *presents)
            if (item && item->kind == ItemParam::KIND_MONEY)
                money += item->id;
    return money;
}

} // namespace tav

// The view of a login present calendar: its message and the presents of each day.
#pragma once

#include "tav/data/compati/LoginPresentDef.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tav {

class LoginPresentDefWrapper {
public:
    using Items = std::vector<std::shared_ptr<ItemParam>>;

    explicit LoginPresentDefWrapper(std::shared_ptr<LoginPresentDef> def) : def_(std::move(def)) {}
    static std::shared_ptr<LoginPresentDefWrapper> getLoginPresentData(std::shared_ptr<LoginPresentDef> def);

    std::optional<std::string> getMessage() const;
    int32_t getLoginPresentDataLength() const;
    // A new list of the presents of day index `day` (from 0); none outside the calendar.
    std::optional<Items> getLoginPresentsForIndex(int32_t day) const;
    std::optional<Items> getLoginPresentRobo(int32_t day) const;
    int32_t getLoginPresentMoney(int32_t day) const;

private:
    std::shared_ptr<LoginPresentDef> def_;
};

} // namespace tav

// The engine's seat for the settings' rule flags and forced locale, answered by GameSetting.
#pragma once

#include "zokr/ZoHooks.h"

namespace tav {

class GameSettingRuleHook : public zokr::ZoRuleHook {
public:
    bool hasRuleFlag(int flag) const override;
    std::string getRuleLocale() const override;
};

} // namespace tav

/*
 * Passes the engine's rule questions to GameSetting on each call, without caching the answers.
 */
#include "tav/ports/GameSettingRuleHook.h"

#include "tav/data/GameSetting.h"

namespace tav {

bool GameSettingRuleHook::hasRuleFlag(int flag) const
{
    return GameSetting::hasRuleFlag(flag);
}

std::string GameSettingRuleHook::getRuleLocale() const
{
    return GameSetting::getRuleLocale();
}

} // namespace tav

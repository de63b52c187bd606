// The guild settings of the settings file; read by nothing.
#pragma once

#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_GUILDSETTINGDEF_FIELDS(F) \
    F(AnyList, guildFlagIconCap)

struct GuildSettingDef {
    TAV_RECORD(GuildSettingDef, 93, TAV_GUILDSETTINGDEF_FIELDS)
};

} // namespace tav

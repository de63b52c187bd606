// A guild's emblem: three picture layers (base, decoration, main), each with a picture id (-1
// none), a scale index, a colour index and a position on a 3 x 3 grid. The body is 21 bytes.
#pragma once

#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_GUILDFLAGDATA_FIELDS(F)  \
    F(I16, guildIconBaseID)          \
    F(I16, guildIconDecorID)         \
    F(I16, guildIconMainID)          \
    F(I16, guildIconBaseScale)       \
    F(I16, guildIconDecorScale)      \
    F(I16, guildIconMainScale)       \
    F(I16, guildIconBaseColorIndex)  \
    F(I16, guildIconDecorColorIndex) \
    F(I16, guildIconMainColorIndex)  \
    F(I8, guildIconBaseAlignment)    \
    F(I8, guildIconDecorAlignment)   \
    F(I8, guildIconMainAlignment)

struct GuildFlagData {
    TAV_RECORD(GuildFlagData, 92, TAV_GUILDFLAGDATA_FIELDS)
};

} // namespace tav

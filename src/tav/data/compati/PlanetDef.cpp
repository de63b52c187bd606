/*
 * Builds the codec of PlanetDef, which can nest another PlanetDef.
 */
#include "tav/data/compati/PlanetDef.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(PlanetDef)
} // namespace tav

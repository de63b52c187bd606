/*
 * Supplies the record codec for StrellPacket, whose fields the header lists.
 */
#include "tav/data/compati/StrellPacket.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(StrellPacket)
} // namespace tav

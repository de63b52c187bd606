// The packet every game request carries: its id (group in the top 8 bits, number in the low 24),
// an int list, up to two objects (texts or records) and the 8-bit sequence the connection stamps.
#pragma once

#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_STRELLPACKET_FIELDS(F) \
    F(I32, type)                   \
    F(Ints, payloadInt)            \
    F(Any, payloadObj0)            \
    F(Any, payloadObj1)            \
    F(I8, sequence)

struct StrellPacket {
    TAV_RECORD(StrellPacket, 49, TAV_STRELLPACKET_FIELDS)
};

} // namespace tav

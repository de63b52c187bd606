// A saved deck: MAX_ROBOS slots, each an owned robo's unique key or 0; slot 0 is the leader.
#pragma once

#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_DECKDATA_FIELDS(F) F(Ints, robos)

struct DeckData {
    TAV_RECORD(DeckData, 58, TAV_DECKDATA_FIELDS)

    // Relied on outside the record: the garage sends 8 slots per deck, the server names slots
    // as deck * 8 + slot.
    static constexpr int32_t MAX_ROBOS = 8;
};

} // namespace tav

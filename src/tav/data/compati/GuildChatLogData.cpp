/*
 * Supplies the codec of GuildChatLogData, one line of the chat board.
 */
#include "tav/data/compati/GuildChatLogData.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(GuildChatLogData)
} // namespace tav

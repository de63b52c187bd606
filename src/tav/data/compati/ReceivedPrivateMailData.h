// A mail from another player: sender, the guild the sender invites to (-1 for a personal mail),
// key, text and time.
#pragma once

#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_RECEIVEDPRIVATEMAILDATA_FIELDS(F) \
    F(I32, sender)                            \
    F(Text, senderName)                       \
    F(I32, isBidGuildID)                      \
    F(I32, uniqueKey)                         \
    F(Text, message)                          \
    F(F64, receivedTime)

struct ReceivedPrivateMailData {
    TAV_RECORD(ReceivedPrivateMailData, 66, TAV_RECEIVEDPRIVATEMAILDATA_FIELDS)
};

} // namespace tav

// A present-box entry or a dialog mail from the server: its kind, the present, title, link,
// key, text and arrival time on the player's zone clock.
#pragma once

#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_RECEIVEDSYSTEMMAILDATA_FIELDS(F) \
    F(I8, type)                              \
    F(Rec<ItemParam>, item)                  \
    F(Text, title)                           \
    F(Text, url)                             \
    F(I32, uniqueKey)                        \
    F(Text, message)                         \
    F(F64, receivedTime)

struct ReceivedSystemMailData {
    TAV_RECORD(ReceivedSystemMailData, 65, TAV_RECEIVEDSYSTEMMAILDATA_FIELDS)

    static constexpr int32_t TYPE_PRESENT = 0;
    static constexpr int32_t TYPE_MESSAGE = 1;
    static constexpr int32_t TYPE_DIALOG_MESSAGE = 10;
    static constexpr int32_t TYPE_DIALOG_WITH_PRESENT = 11;
    static constexpr int32_t TYPE_DIALOG_SYSTEMINFO = 12;
    static constexpr int32_t TYPE_DIALOG_WITH_EVENTBANNER = 13;
    static constexpr int32_t TYPE_EVENTBANNER = 14;
};

} // namespace tav

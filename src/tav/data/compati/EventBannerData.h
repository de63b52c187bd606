// A running event: its banner and window, the dialog its tap shows, its finish time and type,
// and the parameters of its game effect.
#pragma once

#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_EVENTBANNERDATA_FIELDS(F) \
    F(Text, bannerID)                 \
    F(I32, planetID)                  \
    F(Bool, visible)                  \
    F(Bool, personFlag)               \
    F(F64, startEpocTime)             \
    F(F64, limitEpocTime)             \
    F(Text, endTimeStr)               \
    F(I8, dialogType)                 \
    F(Text, dialogTitle)              \
    F(Text, dialogMessage)            \
    F(Bool, dialogNavigate)           \
    F(I8, dialogBGColorType)          \
    F(Text, dialogImagePath)          \
    F(Text, dialogURL)                \
    F(I32, eventId)                   \
    F(I8, finishType)                 \
    F(F64, finishTime)                \
    F(I32, eventType)                 \
    F(Ints, eventParam)               \
    F(Bool, useDialog)                \
    F(Text, dialogiOSURL)

struct EventBannerData {
    TAV_RECORD(EventBannerData, 77, TAV_EVENTBANNERDATA_FIELDS)

    static constexpr int32_t FINISH_TYPE_DATE = 0;
    static constexpr int32_t FINISH_TYPE_LIMIT = 1;
};

} // namespace tav

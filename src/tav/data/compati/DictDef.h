// The text dictionary of the settings: UI texts by dotted key, plain phrases, addresses and
// codes, voice ids by situation, guide and notice texts, the hint count and the texts' locale.
#pragma once

#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_DICTDEF_FIELDS(F)        \
    F(TextTable, uitext)             \
    F(TextTable, message)            \
    F(TextTable, textplain)          \
    F(TextTable, others)             \
    F(TextIntsTable, voice)          \
    F(Ints, inviteRewardRobos)       \
    F(Ints, guideLocalizeImages)     \
    F(Texts, guide)                  \
    F(Ints, noticeLocalizeImages)    \
    F(Texts, notice)                 \
    F(I32, hintNum)                  \
    F(Text, locale)

struct DictDef {
    TAV_RECORD(DictDef, 11, TAV_DICTDEF_FIELDS)
};

} // namespace tav

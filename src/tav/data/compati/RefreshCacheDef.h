// One resource update of the settings: per resource kind, the ids or names whose cached copies
// are stale. An absent list names nothing of its kind.
#pragma once

#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_REFRESHCACHEDEF_FIELDS(F) \
    F(I32, id)                        \
    F(Ints, ability)                  \
    F(Ints, battleitem)               \
    F(Ints, boost)                    \
    F(Texts, effect)                  \
    F(Ints, emo)                      \
    F(Ints, field)                    \
    F(Ints, gacha)                    \
    F(Texts, image)                   \
    F(Texts, music)                   \
    F(Texts, other)                   \
    F(Ints, planet)                   \
    F(Ints, stage)                    \
    F(Texts, test)                    \
    F(Texts, ui)                      \
    F(Ints, upgrade)                  \
    F(Ints, voice)                    \
    F(Ints, robo)                     \
    F(Texts, dialog)

struct RefreshCacheDef {
    TAV_RECORD(RefreshCacheDef, 71, TAV_REFRESHCACHEDEF_FIELDS)
};

} // namespace tav

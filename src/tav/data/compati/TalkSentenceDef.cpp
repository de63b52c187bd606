/*
 * Supplies the codec for talk lines, sorts event codes by when they act and reads the shake
 * intensity from its text parameter.
 */
#include "tav/data/compati/TalkSentenceDef.h"

#include "tav/data/compati/RecordCodec.h"
#include "tav/data/compati/TalkDef.h"

#include <cstdlib>

namespace tav {

TAV_RECORD_CODEC(TalkSentenceDef)

TalkSentenceDef::Timing TalkSentenceDef::timingOf(int32_t event)
{
    // Each event code belongs to one group only; a new code in TalkDef needs a case here too, or
    // it falls through to None.
    switch (event) {
    case TalkDef::EVENT_CHANGE:
    case TalkDef::EVENT_PLAY_MUSIC:
    case TalkDef::EVENT_STOP_MUSIC:
    case TalkDef::EVENT_SET_SKIP_MENU_MUSIC:
    case TalkDef::EVENT_APPEAR:
    case TalkDef::EVENT_PLAYER:
    case TalkDef::EVENT_SOUND:
    case TalkDef::EVENT_SHAKE:
    case TalkDef::EVENT_BACKGROUND:
    case TalkDef::EVENT_BACKGROUND_MOVE_TO_BOTTOM:
    case TalkDef::EVENT_FADE_IN:
    case TalkDef::EVENT_NEXT_APPEAR_OFFSET:
    case TalkDef::EVENT_EMOTION:
        return Timing::Before;
    case TalkDef::EVENT_DISAPPEAR:
    case TalkDef::EVENT_KNOCKOUT:
    case TalkDef::EVENT_CENTER_INCOMING:
    case TalkDef::EVENT_CENTER_OUTGOING:
    case TalkDef::EVENT_FADE_IN_CURTAIN:
    case TalkDef::EVENT_FADE_OUT_CURTAIN:
    case TalkDef::EVENT_SLIDE_IN_CURTAIN:
    case TalkDef::EVENT_SLIDE_OUT_CURTAIN:
    case TalkDef::EVENT_SHUTTER_CLOSE:
    case TalkDef::EVENT_SHUTTER_OPEN:
    case TalkDef::EVENT_SHUTTER_OPEN_FULL:
    case TalkDef::EVENT_FADE_IN_OVER_CURTAIN:
    case TalkDef::EVENT_FADE_OUT_OVER_CURTAIN:
        return Timing::After;
    // These two end by themselves, so the talk does not wait for a tap.
    case TalkDef::EVENT_NARRATION:
    case TalkDef::EVENT_WAIT:
        return Timing::Timed;
    default:
        return Timing::None;
    }
}

double TalkSentenceDef::shakeIntensity() const
{
    if (paramStr.empty())
        return 3;
    // Text that does not start with a number yields 0, not the default 3, and anything after the
    // number is ignored: "2.5x" gives 2.5.
    return std::strtod(paramStr.c_str(), nullptr);
}

} // namespace tav

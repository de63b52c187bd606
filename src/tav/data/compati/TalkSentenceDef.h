// One line of a talk script: its speaker slot, voice, words and one event with two parameters.
#pragma once

#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_TALKSENTENCEDEF_FIELDS(F) \
    F(I8, speaker)                    \
    F(I32, voiceId)                   \
    F(Text, words)                    \
    F(I8, event)                      \
    F(I32, param)                     \
    F(Text, paramStr)

struct TalkSentenceDef {
    TAV_RECORD(TalkSentenceDef, 43, TAV_TALKSENTENCEDEF_FIELDS)

    // When a line's event acts: before the line is shown, once it is done (after the player's
    // tap), or by itself after a time (the talk then goes on without a tap).
    enum class Timing { Before, After, Timed, None };
    static Timing timingOf(int32_t event);

    // EVENT_SOUND: the volume, param / 100, or 1 when param is 0 or less.
    double soundVolume() const { return param > 0 ? param / 100.0 : 1.0; }
    // EVENT_APPEAR: the slide-in speed in pixels per second, 4500 when param is 0 or less.
    int32_t appearSpeed() const { return param > 0 ? param : 4500; }
    // EVENT_SHUTTER_*: seconds each shutter takes, 150 / param; 0 (at once) when param is 0 or less.
    double shutterSeconds() const { return param > 0 ? 150.0 / param : 0.0; }
    // EVENT_SHAKE: the intensity that paramStr holds, 3 when it is "".
    double shakeIntensity() const;
};

} // namespace tav

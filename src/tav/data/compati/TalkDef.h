// A scripted scene: the robos that speak on the left and on the right, a default background and
// shutter, and the lines in playing order; with the speaker slots and the event codes.
#pragma once

#include "tav/data/compati/Record.h"
#include "tav/data/compati/TalkSentenceDef.h"

#include <string>

namespace tav {

#define TAV_TALKDEF_FIELDS(F)                   \
    F(I32, speakerLeftId)                       \
    F(I32, speakerRightId)                      \
    F(I32, subSpeakerLeftId)                    \
    F(I32, subSpeakerRightId)                   \
    F(RecList<TalkSentenceDef>, sentences)      \
    F(Text, defaultBackground)                  \
    F(I32, defaultBgOffsY)                      \
    F(I32, defaultShutter)                      \
    F(I32, defaultRightRoboOffs)                \
    F(I32, defaultLeftRoboOffs)                 \
    F(Bool, firstClearOnly)

struct TalkDef {
    TAV_RECORD(TalkDef, 42, TAV_TALKDEF_FIELDS)

    // Speaker slots (TalkSentenceDef.speaker).
    static constexpr int32_t NONE = 0;
    static constexpr int32_t LEFT = 1;
    static constexpr int32_t RIGHT = 2;
    static constexpr int32_t LEFT_SUB = 3;
    static constexpr int32_t RIGHT_SUB = 4;

    // Side flags, the param of EVENT_PLAYER.
    static constexpr int32_t FLAG_PLAYER_NONE = -1;
    static constexpr int32_t FLAG_PLAYER_PLAYER = 0;
    static constexpr int32_t FLAG_PLAYER_ENEMY = 1;

    static constexpr int32_t EVENT_CHANGE = 0;
    static constexpr int32_t EVENT_DISAPPEAR = 1;
    static constexpr int32_t EVENT_KNOCKOUT = 2;
    static constexpr int32_t EVENT_CENTER_INCOMING = 3;
    static constexpr int32_t EVENT_CENTER_OUTGOING = 4;
    static constexpr int32_t EVENT_PLAY_MUSIC = 5;
    static constexpr int32_t EVENT_STOP_MUSIC = 6;
    static constexpr int32_t EVENT_SET_SKIP_MENU_MUSIC = 7;
    static constexpr int32_t EVENT_NARRATION = 8;
    static constexpr int32_t EVENT_APPEAR = 9;
    static constexpr int32_t EVENT_WAIT = 10;
    static constexpr int32_t EVENT_PLAYER = 11;
    static constexpr int32_t EVENT_SOUND = 12;
    static constexpr int32_t EVENT_SHAKE = 13;
    static constexpr int32_t EVENT_BACKGROUND = 14;
    static constexpr int32_t EVENT_BACKGROUND_MOVE_TO_BOTTOM = 15;
    static constexpr int32_t EVENT_FADE_IN = 16;
    static constexpr int32_t EVENT_NEXT_APPEAR_OFFSET = 17;
    static constexpr int32_t EVENT_FADE_IN_CURTAIN = 18;
    static constexpr int32_t EVENT_FADE_OUT_CURTAIN = 19;
    static constexpr int32_t EVENT_SLIDE_IN_CURTAIN = 20;
    static constexpr int32_t EVENT_SLIDE_OUT_CURTAIN = 21;
    static constexpr int32_t EVENT_EMOTION = 22;
    static constexpr int32_t EVENT_SHUTTER_CLOSE = 23;
    static constexpr int32_t EVENT_SHUTTER_OPEN = 24;
    static constexpr int32_t EVENT_SHUTTER_OPEN_FULL = 25;
    static constexpr int32_t EVENT_FADE_IN_OVER_CURTAIN = 26;
    static constexpr int32_t EVENT_FADE_OUT_OVER_CURTAIN = 27;

    // A background named in a talk: "stage" followed by a number is a stage picture, "bg"
    // followed by a number a background picture; anything else (and "") is no background.
    struct Background {
        enum class Kind { None, Stage, Picture } kind = Kind::None;
        int32_t number = 0;
        bool operator==(const Background&) const = default;
    };
    static Background parseBackground(const std::string& name);

    // Whether a speaker slot counts as the player's side, given its side flag (FLAG_PLAYER_*):
    // the right slots unless flagged as the enemy, the left slots only when flagged as the player.
    static bool isPlayerSide(int32_t slot, int32_t sideFlag);
    // A talk has shutters only when one of its lines has a shutter event.
    bool hasShutters() const;
};

} // namespace tav

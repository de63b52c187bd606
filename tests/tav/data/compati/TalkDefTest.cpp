/*
 * Checks how talk data is interpreted: background names, the moment an event runs, the numbers
 * taken from an event's parameters, the side a speaker belongs to and whether a talk uses
 * shutters. The tests are tables of inputs and expected results, with no state shared between
 * them.
 */
#include "tav/data/compati/TalkDef.h"

#include <gtest/gtest.h>

using namespace tav;

TEST(TalkDef, BackgroundNames)
{
    using Kind = TalkDef::Background::Kind;
    // A name counts only if a known prefix is followed by digits up to its end. "bg1x" and
    // "stage-2" therefore give the default background, as does a prefix without a number.
    const std::pair<const char*, TalkDef::Background> cases[] = {
        {"bg12", {Kind::Picture, 12}}, {"stage3", {Kind::Stage, 3}}, {"stage", {}}, {"bg", {}},
        {"", {}},                       {"sky4", {}},                 {"bg1x", {}},   {"stage-2", {}},
        {"bg../1", {}},
    };
    for (const auto& [name, background] : cases)
        EXPECT_EQ(TalkDef::parseBackground(name), background) << name;
}

TEST(TalkDef, EventTimingAndParameters)
{
    using Timing = TalkSentenceDef::Timing;
    // An event number without a rule, such as 28 here, has to give Timing::None.
    const std::pair<int32_t, Timing> timings[] = {
        {TalkDef::EVENT_CHANGE, Timing::Before},        {TalkDef::EVENT_DISAPPEAR, Timing::After},
        {TalkDef::EVENT_NARRATION, Timing::Timed},      {TalkDef::EVENT_WAIT, Timing::Timed},
        {TalkDef::EVENT_EMOTION, Timing::Before},       {TalkDef::EVENT_SHUTTER_OPEN_FULL, Timing::After},
        {TalkDef::EVENT_FADE_OUT_OVER_CURTAIN, Timing::After}, {28, Timing::None},
    };
    for (const auto& [event, timing] : timings)
        EXPECT_EQ(TalkSentenceDef::timingOf(event), timing) << event;

    struct Case {
        int32_t param;
        const char* paramStr;
        double volume;
        int32_t speed;
        double shutter, shake;
    };
    // Three of the values follow param. With 50, the volume is 50 / 100 = 0.5 and the speed is 50,
    // while the shutter time is 3.0 and not 50. Zero and negative numbers fall back to full volume
    // and speed 4500. The shake is read from paramStr and is 3.0 when that text is empty.
    const Case cases[] = {
        {0, "", 1.0, 4500, 0.0, 3.0},
        {50, "5", 0.5, 50, 3.0, 5.0},
        {-3, "2.5", 1.0, 4500, 0.0, 2.5},
    };
    for (const Case& c : cases) {
        TalkSentenceDef line;
        line.param = c.param;
        line.paramStr = c.paramStr;
        EXPECT_DOUBLE_EQ(line.soundVolume(), c.volume) << c.param;
        EXPECT_EQ(line.appearSpeed(), c.speed) << c.param;
        EXPECT_DOUBLE_EQ(line.shutterSeconds(), c.shutter) << c.param;
        EXPECT_DOUBLE_EQ(line.shakeIntensity(), c.shake) << c.paramStr;
    }
}

TEST(TalkDef, SpeakerSidesAndShutters)
{
    struct Case {
        int32_t slot, flag;
        bool player;
    };
    // Without a flag the slot decides, right being the player's side. A player or enemy flag
    // overrides the slot.
    const Case cases[] = {
        {TalkDef::RIGHT, TalkDef::FLAG_PLAYER_NONE, true},    {TalkDef::RIGHT_SUB, TalkDef::FLAG_PLAYER_NONE, true},
        {TalkDef::RIGHT, TalkDef::FLAG_PLAYER_ENEMY, false},  {TalkDef::LEFT, TalkDef::FLAG_PLAYER_NONE, false},
        {TalkDef::LEFT_SUB, TalkDef::FLAG_PLAYER_PLAYER, true}, {TalkDef::LEFT, TalkDef::FLAG_PLAYER_ENEMY, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TalkDef::isPlayerSide(c.slot, c.flag), c.player) << c.slot << " " << c.flag;

    // An absent list and a list without shutter events both answer false; one shutter event, even
    // in the last sentence, is enough.
    TalkDef talk;
    EXPECT_FALSE(talk.hasShutters());
    talk.sentences = std::vector<std::shared_ptr<TalkSentenceDef>>{std::make_shared<TalkSentenceDef>()};
    EXPECT_FALSE(talk.hasShutters());
    talk.sentences->push_back(std::make_shared<TalkSentenceDef>());
    talk.sentences->back()->event = TalkDef::EVENT_SHUTTER_OPEN;
    EXPECT_TRUE(talk.hasShutters());
}

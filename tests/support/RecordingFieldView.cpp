/*
 * Turns calls from the battle rules into text lines appended to a public list that tests search
 * later. Each field call becomes at most one line, built from a subject, a verb and the arguments,
 * with numbers written through one shared helper. The field view answers back in two places:
 * whether an animation label exists, and the number of a new lock-on marker. The mode view keeps
 * its own separate list, so the order between field lines and mode lines is not recorded.
 */
#include "support/RecordingFieldView.h"

#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/battle/field/SectionSprite.h"
#include "tav/battle/skill/ShellSprite.h"

#include "zokr/util/ZoNumber.h"

#include <algorithm>

namespace strelltest {

namespace {

// Names the subject of a line by its runtime type: a robo gives its model's sequence number, and
// another kind of entity gives "drop". Two drops therefore can't be told apart in the lines. The
// robo's model must be set, since it is read without a check.
std::string who(const tav::FieldEntity& entity)
{
    if (const auto* robo = dynamic_cast<const tav::RoboSprite*>(&entity))
        return std::to_string(robo->model->seqNo);
    return "drop";
}

// Doubles go through this helper because std::to_string would write 1.9 as "1.900000", while the
// lines hold "1.9".
std::string number(double v)
{
    return zokr::ZoNumber::toText(v);
}

} // namespace

bool RecordingFieldView::playAnime(const tav::FieldEntity& entity, std::string_view label, double speed,
                                   std::string_view next)
{
    // The set is keyed by std::string, so the view is copied before the lookup. A missing label
    // returns false and leaves no line, so a test can't find the attempt in the list.
    const std::string name(label);
    if (missingLabels.count(name))
        return false;
    // The follow-up label is added only when there is one: label "a", speed 1 and next "b" for
    // robo 7 give "7 anime a 1 then b", and an empty next ends the line after the speed.
    events.push_back(who(entity) + " anime " + name + " " + number(speed) + (next.empty() ? "" : " then " + std::string(next)));
    return true;
}

void RecordingFieldView::cue(const tav::RoboSprite& robo, tav::RoboCue cue, double value)
{
    events.push_back(who(robo) + " cue " + nameOf(cue) + " " + number(value));
}

void RecordingFieldView::cellCue(const tav::SectionSprite& cell, tav::CellCue cue, double value)
{
    events.push_back("cell " + nameOf(cell) + " cue " + nameOf(cue) + " " + number(value));
}

void RecordingFieldView::balloon(const tav::RoboSprite& robo, std::string_view textKey)
{
    events.push_back(who(robo) + " balloon " + std::string(textKey));
}

void RecordingFieldView::muzzle(const tav::RoboSprite& robo, std::string_view name, int32_t boneIndex)
{
    events.push_back(who(robo) + " muzzle " + std::string(name) + " " + std::to_string(boneIndex));
}

void RecordingFieldView::affect(const tav::FieldEntity& entity, tav::Affection kind, int32_t ms, double work)
{
    // Indexed by the enumerator's number, so the order must match tav::Affection. A kind added
    // there needs its name here at the same position.
    static const char* names[] = {"None", "Crash", "SwingSlow", "AlphaTimer", "ParabolaY", "ParabolaYLow"};
    events.push_back(who(entity) + " affect " + names[int(kind)] + " " + std::to_string(ms) + " " + number(work));
}

void RecordingFieldView::effect(std::string_view name, tav::FieldPoint at, double scale)
{
    events.push_back("effect " + std::string(name) + " " + number(at.x) + " " + number(at.y) + " " + number(scale));
}

// A null source drops the leading subject, so the line starts with "sound". The radius is written
// only when above zero: robo 7 with "hit", volume 1 and radius 300 gives "7 sound hit 1 within
// 300", and radius 0 ends after the volume.
void RecordingFieldView::sound(std::string_view name, double volume, const tav::FieldEntity* source, double radius)
{
    events.push_back((source ? who(*source) + " " : std::string()) + "sound " + std::string(name) + " " + number(volume)
                     + (radius > 0 ? " within " + number(radius) : std::string()));
}

void RecordingFieldView::voice(const tav::RoboSprite& robo, int32_t voiceId)
{
    events.push_back(who(robo) + " voice " + std::to_string(voiceId));
}

void RecordingFieldView::shake(uint32_t ms, double intensity)
{
    events.push_back("shake " + std::to_string(ms) + " " + number(intensity));
}

int32_t RecordingFieldView::lockOn(const tav::RoboSprite& owner, tav::FieldPoint at)
{
    // Raised before use, so the first marker is 1. The returned number is what a caller can hand
    // to lockOnExploded to tie the two lines together. Clearing the events doesn't restart the
    // count.
    ++lockOns;
    events.push_back(who(owner) + " lockon " + std::to_string(lockOns) + " at " + number(at.x) + " " + number(at.y));
    return lockOns;
}

void RecordingFieldView::lockOnExploded(int32_t marker)
{
    events.push_back("lockon " + std::to_string(marker) + " exp");
}

void RecordingFieldView::impact(const tav::RoboSprite& shooter, tav::FieldPoint at)
{
    events.push_back(who(shooter) + " impact " + number(at.x) + " " + number(at.y));
}

// The texts repeat the enumerators' spelling, because tests match on them. There is no default
// case, so a compiler can warn about an enumerator left out, and such a value ends up as "?".
std::string RecordingFieldView::nameOf(tav::RoboCue cue)
{
    using tav::RoboCue;
    switch (cue) {
    case RoboCue::Shown: return "Shown";
    case RoboCue::Hidden: return "Hidden";
    case RoboCue::BarShown: return "BarShown";
    case RoboCue::BarHidden: return "BarHidden";
    case RoboCue::CombineMarkShown: return "CombineMarkShown";
    case RoboCue::HpChanged: return "HpChanged";
    case RoboCue::SpChanged: return "SpChanged";
    case RoboCue::SmokeShown: return "SmokeShown";
    case RoboCue::SmokeHidden: return "SmokeHidden";
    case RoboCue::SkillReadyShown: return "SkillReadyShown";
    case RoboCue::SkillReadyHidden: return "SkillReadyHidden";
    case RoboCue::TimeStopShown: return "TimeStopShown";
    case RoboCue::TimeStopHidden: return "TimeStopHidden";
    case RoboCue::AnimeSuspended: return "AnimeSuspended";
    case RoboCue::AnimeResumed: return "AnimeResumed";
    case RoboCue::AuraShown: return "AuraShown";
    case RoboCue::AuraDisposed: return "AuraDisposed";
    case RoboCue::SkillStartEffect: return "SkillStartEffect";
    case RoboCue::HiddenAtGameOver: return "HiddenAtGameOver";
    case RoboCue::HiddenAtEscape: return "HiddenAtEscape";
    case RoboCue::NoTargetBalloon: return "NoTargetBalloon";
    case RoboCue::SkillNameBalloonShown: return "SkillNameBalloonShown";
    case RoboCue::SkillNameBalloonHidden: return "SkillNameBalloonHidden";
    case RoboCue::SkillNameBalloonDisposed: return "SkillNameBalloonDisposed";
    case RoboCue::IntroSpeech: return "IntroSpeech";
    case RoboCue::ShadowFadeOut: return "ShadowFadeOut";
    case RoboCue::ShadowFadeIn: return "ShadowFadeIn";
    case RoboCue::MuzzleFlash: return "MuzzleFlash";
    case RoboCue::DamagePopup: return "DamagePopup";
    case RoboCue::FatalDamagePopup: return "FatalDamagePopup";
    case RoboCue::HealPopup: return "HealPopup";
    case RoboCue::AvoidPopup: return "AvoidPopup";
    case RoboCue::DamageFlash: return "DamageFlash";
    case RoboCue::GuardEffect: return "GuardEffect";
    case RoboCue::HealEffect: return "HealEffect";
    case RoboCue::TargetMarker: return "TargetMarker";
    case RoboCue::SkillTargetMarker: return "SkillTargetMarker";
    case RoboCue::BuffIcon: return "BuffIcon";
    case RoboCue::DebuffIcon: return "DebuffIcon";
    case RoboCue::CountTime: return "CountTime";
    case RoboCue::GroundTint: return "GroundTint";
    case RoboCue::GroundTintRemoved: return "GroundTintRemoved";
    case RoboCue::ConcentrateEffectShown: return "ConcentrateEffectShown";
    case RoboCue::ConcentrateEffectFinished: return "ConcentrateEffectFinished";
    case RoboCue::ProvokeEffectShown: return "ProvokeEffectShown";
    case RoboCue::ProvokeEffectFinished: return "ProvokeEffectFinished";
    case RoboCue::LooksRestored: return "LooksRestored";
    case RoboCue::OverlaysHidden: return "OverlaysHidden";
    case RoboCue::OverlaysShown: return "OverlaysShown";
    case RoboCue::TurnedRound: return "TurnedRound";
    case RoboCue::Angle: return "Angle";
    case RoboCue::Disposed: return "Disposed";
    }
    return "?";
}

std::string RecordingFieldView::nameOf(tav::CellCue cue)
{
    using tav::CellCue;
    switch (cue) {
    case CellCue::PoisonShown: return "PoisonShown";
    case CellCue::PoisonHidden: return "PoisonHidden";
    case CellCue::BurningShown: return "BurningShown";
    case CellCue::BurningHidden: return "BurningHidden";
    case CellCue::AlertFrameShown: return "AlertFrameShown";
    case CellCue::AlertFrameHidden: return "AlertFrameHidden";
    case CellCue::AlertFrameColor: return "AlertFrameColor";
    case CellCue::AlertFrameAlpha: return "AlertFrameAlpha";
    case CellCue::DestroyedShown: return "DestroyedShown";
    case CellCue::DestroyedHidden: return "DestroyedHidden";
    case CellCue::SkillRateShown: return "SkillRateShown";
    case CellCue::BestSkillTargetShown: return "BestSkillTargetShown";
    case CellCue::TargetMarkerDisabled: return "TargetMarkerDisabled";
    case CellCue::TargetMarkerEnabled: return "TargetMarkerEnabled";
    }
    return "?";
}

// The side is part of the name because a player cell and an enemy cell can share an index: index 4
// gives "P4" or "E4".
std::string RecordingFieldView::nameOf(const tav::SectionSprite& cell)
{
    return (cell.playerSide() ? "P" : "E") + std::to_string(cell.getIndex());
}

// Counts lines, not occurrences, so a line holding the fragment twice adds one. The match is a
// plain substring: "lockon 1" also finds "lockon 10", and an empty fragment matches each line.
size_t RecordingFieldView::count(const std::string& fragment) const
{
    size_t n = 0;
    for (const std::string& line : events)
        if (line.find(fragment) != std::string::npos)
            ++n;
    return n;
}

void RecordingFieldView::shellLaunched(const tav::ShellSprite& shell)
{
    events.push_back("shell " + shell.name + " " + std::to_string(shell.duration) + " to " + number(shell.toPos.x) + " "
                     + number(shell.toPos.y));
}

void RecordingFieldView::shellExploded(const tav::ShellSprite& shell)
{
    events.push_back("shell " + shell.name + " exploded" + (shell.mirrored ? " mirrored" : ""));
}

void RecordingModeView::updateWave(int32_t count, int32_t total, bool showLabel)
{
    events.push_back("wave " + std::to_string(count) + "/" + std::to_string(total) + (showLabel ? " label" : ""));
}

// The robo's number comes last here, unlike in the field view's lines, so linesOf("skillReady")
// gathers these for different robos.
void RecordingModeView::skillReady(tav::RoboSprite& robo)
{
    events.push_back("skillReady " + who(robo));
}

void RecordingModeView::pushLostCardId(int32_t type, int32_t roboId)
{
    events.push_back("lostCard " + std::to_string(type) + " " + std::to_string(roboId));
}

std::vector<std::string> RecordingModeView::linesOf(const std::string& prefix) const
{
    std::vector<std::string> out;
    // With a start position of 0, rfind can match only at the beginning of the line, so a prefix
    // found further in doesn't count.
    for (const std::string& line : events)
        if (line.rfind(prefix, 0) == 0)
            out.push_back(line);
    return out;
}

// Compares whole lines, unlike the field view's substring count: "wave 1/3" doesn't count "wave
// 1/3 label".
size_t RecordingModeView::count(const std::string& line) const
{
    return size_t(std::count(events.begin(), events.end(), line));
}

} // namespace strelltest

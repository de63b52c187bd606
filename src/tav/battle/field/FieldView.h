// What the field shows and plays, told by the rules as it happens: animations, overlays, effects,
// balloons and sounds of robos and drops. The rules never wait on it and never read back from it
// except whether an armature has an animation, which only picks a fallback label. The game's view
// draws; NullFieldView ignores everything; tests record.
#pragma once

#include "tav/battle/field/FieldEntity.h"

#include <cstdint>
#include <string_view>

namespace tav {

class RoboSprite;

// The overlays, balloons and one-shot effects of a robo. `value` carries the number a cue names.
enum class RoboCue {
    Shown,                    // the robo becomes visible
    Hidden,
    BarShown,                 // the HP/SP bar after the entrance
    CombineMarkShown,         // the combine mark after the entrance, with its 160 ms alpha timer
    HpChanged,                // value: HP
    SpChanged,                // value: SP
    SmokeShown,
    SmokeHidden,
    SkillReadyShown,          // value: 1 visible, 0 made invisible at once
    SkillReadyHidden,
    TimeStopShown,
    TimeStopHidden,
    AnimeSuspended,
    AnimeResumed,
    AuraShown,
    AuraDisposed,
    SkillStartEffect,
    HiddenAtGameOver,
    HiddenAtEscape,
    NoTargetBalloon,
    CanNotUseBalloon,         // value: 0 too few unlocked cards, 1 the skill is sealed
    SkillNameBalloonShown,
    SkillNameBalloonHidden,   // value: 1 with its fade
    SkillNameBalloonDisposed,
    IntroSpeech,
    ShadowFadeOut,            // value: ms
    ShadowFadeIn,             // value: ms
    MuzzleFlash,              // value: shoot-loop index
    DamagePopup,              // value: the damage taken; shown 300 ms later
    FatalDamagePopup,
    HealPopup,
    AvoidPopup,
    GuardEffect,
    TargetMarker,             // value: 1 forced
    LooksRestored,            // mirroring, angle, alpha and overlays as at construction
    Disposed,
};

// The engine affections that these rules name; their shapes are the view's.
enum class Affection {
    None,
    Crash,
    SwingSlow,
    AlphaTimer,
    ParabolaY,
    ParabolaYLow,
};

class FieldView {
public:
    virtual ~FieldView() = default;

    // Plays an armature label on a robo or a drop at a speed value (-1 the armature's own), then
    // `next` when it ends; false when the armature lacks the label, so a fallback can be tried.
    virtual bool playAnime(const FieldEntity& who, std::string_view label, double speed = -1,
                           std::string_view next = {}) = 0;
    virtual void cue(const RoboSprite& robo, RoboCue cue, double value = 0) = 0;
    virtual void affect(const FieldEntity& who, Affection kind, int32_t ms, double work = 0) = 0;
    // A one-shot field effect armature by name at a point of the canvas.
    virtual void effect(std::string_view name, FieldPoint at, double scale = 1) = 0;
    // A sound effect; positional at `source` when one is given.
    virtual void sound(std::string_view name, double volume = 1, const FieldEntity* source = nullptr) = 0;
    virtual void voice(const RoboSprite& robo, int32_t voiceId) = 0;
    // The shooter's impact effect over the robo it hit.
    virtual void impact(const RoboSprite& shooter, FieldPoint at) = 0;
};

} // namespace tav

// What the field shows and plays, told by the rules as it happens: animations, overlays, effects,
// balloons and sounds of robos and drops, and the shaking of the whole field. The rules never wait
// on it and never read back from it except whether an armature has an animation, which only picks
// a fallback label. The game's view draws; NullFieldView ignores everything; tests record.
#pragma once

#include "tav/battle/field/FieldEntity.h"

#include <cstdint>
#include <string_view>

namespace tav {

class RoboSprite;
class SectionSprite;
class ShellSprite;

// The overlays, balloons and one-shot effects of a robo. `value` carries the number a cue names.
enum class RoboCue {
    Shown,                    // the robo becomes visible
    Hidden,
    BarShown,                 // the HP/SP bar after the entrance
    BarHidden,                // the HP/SP bar while a skill move hides the robo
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
    SkillNameBalloonShown,
    SkillNameBalloonHidden,   // value: 1 with its fade
    SkillNameBalloonDisposed,
    IntroSpeech,
    ShadowFadeOut,            // value: ms
    ShadowFadeIn,             // value: ms
    MuzzleFlash,              // value: shoot-loop index
    // The rising numbers, told when they show (their delays and pacing are the rules'); value:
    // the number.
    DamagePopup,
    FatalDamagePopup,
    HealPopup,
    AvoidPopup,
    DamageFlash,              // value: 1 for a heavy hit
    GuardEffect,
    HealEffect,
    TargetMarker,             // value: 1 forced
    // value: the target cell, its index plus 9 on the player's grid; -1 the best skill target.
    SkillTargetMarker,
    BuffIcon,                 // value: the ability's effect id
    DebuffIcon,
    CountTime,                // value: the ability's time in ms, counted down over the robo's cell
    GroundTint,               // value: the ARGB colour of the robo's one ground tint
    GroundTintRemoved,
    ConcentrateEffectShown,   // looping on the robo while its concentrate holds
    ConcentrateEffectFinished,
    ProvokeEffectShown,
    ProvokeEffectFinished,
    LooksRestored,            // mirroring, angle, alpha and overlays as at construction
    // The skill moves' looks: the HP/SP bar, icon cyclers and combine mark hidden or shown
    // (value: 1 the damage numbers with them); the robo turned round (value: 1) or back (0); its
    // angle in degrees.
    OverlaysHidden,
    OverlaysShown,
    TurnedRound,
    Angle,
    Disposed,
};

// The pictures of a cell's ground and its skill-target marks.
enum class CellCue {
    PoisonShown,
    PoisonHidden,
    BurningShown,             // the burning effect starts its animation
    BurningHidden,
    AlertFrameShown,
    AlertFrameHidden,
    AlertFrameColor,          // value: ARGB, which also sets the alpha
    AlertFrameAlpha,          // value: 0 to 1
    DestroyedShown,
    DestroyedHidden,
    SkillRateShown,           // value: the cell's skill target rate for the selected robo
    BestSkillTargetShown,
    // The cell of a robo whose move takes it off its cell shows no target marker until the move
    // turns it on again.
    TargetMarkerDisabled,
    TargetMarkerEnabled,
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
    virtual void cellCue(const SectionSprite& cell, CellCue cue, double value = 0) = 0;
    // A notice over the robo with the UI text of the key ("cannot use" notices).
    virtual void balloon(const RoboSprite& robo, std::string_view textKey) = 0;
    virtual void affect(const FieldEntity& who, Affection kind, int32_t ms, double work = 0) = 0;
    // A one-shot field effect armature by name at a point of the canvas; a negative scale mirrors
    // it horizontally.
    virtual void effect(std::string_view name, FieldPoint at, double scale = 1) = 0;
    // A skill's muzzle flash on the robo's muzzle bone of that index.
    virtual void muzzle(const RoboSprite& robo, std::string_view name, int32_t boneIndex) = 0;
    // A sound effect; positional at `source` when one is given, fading out to `radius` px from
    // the field's listener. A robo's sounds are its own: each name is made once for it and
    // restarted when played again.
    virtual void sound(std::string_view name, double volume = 1, const FieldEntity* source = nullptr,
                       double radius = 0) = 0;
    virtual void voice(const RoboSprite& robo, int32_t voiceId) = 0;
    // The whole field shakes for `ms` by up to `intensity` px (a meteor shell landing, a skill's
    // hits).
    virtual void shake(uint32_t ms, double intensity) = 0;
    // A lock-on marker of the robo's move at a point: it plays "start" and stays until
    // `lockOnExploded` with the number it answered plays its "exp" and lets it go. A marker its
    // move left behind, cut short, goes the same way when the robo leaves its skill.
    virtual int32_t lockOn(const RoboSprite& owner, FieldPoint at) = 0;
    virtual void lockOnExploded(int32_t marker) = 0;
    // The shooter's impact effect over the robo it hit.
    virtual void impact(const RoboSprite& shooter, FieldPoint at) = 0;
    // A skill shell took off; the view draws it where it stands and as it turns until it explodes.
    virtual void shellLaunched(const ShellSprite&) { }
    // It arrived: the view plays its explosion, mirrored when `mirrored` is set, and lets it go.
    virtual void shellExploded(const ShellSprite&) { }
};

} // namespace tav

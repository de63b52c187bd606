// What is seen of one robo on the field: its armature (mirrored, tinted for the enemy, with its
// combine glow), shadow, HP/SP bar, combine mark, buff and debuff icons, skill-ready and
// time-stop icons, skill-ready aura, run smoke, muzzle flashes and impact, the effects of a skill
// start, heals and guards, the looping concentrate and provoke effects, damage pop-ups, hit flash
// and ground tint, its balloons and intro speech, and its own sounds. It follows the rules' robo
// each frame and answers the robo's cues.
#pragma once

#include "tav/battle/field/FieldView.h"
#include "tav/battle/field/view/RoboLayout.h"
#include "tav/common/CommonRoboSprite.h"

#include "zokr/ZoGroup.h"
#include "zokr/ZoLife.h"
#include "zokr/ZoPath.h"
#include "zokr/ZoSprite.h"
#include "zokr/text/ZoText.h"

#include "platform/audio/Sound.h"
#include "platform/bitmap/BitmapFilter.h"
#include "platform/bitmap/ColorMatrixFilter.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tav {

class AbilityIconManager;
class DamageFlashEffect;
class GroundDamageEffect;
class HpSpBar;
class MessageWindowSprite;
class RoboSprite;
class SkeletonSprite;
class SkillNameBalloon;
struct FieldLayers;

class RoboView {
public:
    // Red takes green, green takes blue, blue takes red.
    static const plat::ColorMatrixFilter COLORMATRIX_ENEMY;
    static constexpr size_t POPUPS = 7;
    // ARGB of the numbers over a robo, a little translucent.
    static constexpr uint32_t DAMAGE_POPUP_COLOR = 0xDDFFDD00;
    static constexpr uint32_t FATAL_POPUP_COLOR = 0xDDFF0000;
    static constexpr uint32_t HEAL_POPUP_COLOR = 0xDD00FFDD;
    static constexpr uint32_t AVOID_POPUP_COLOR = 0xDD00DDFF;
    // A number rises from a little above the robo's info point, set off toward the robo's own side
    // by its label's entry of popupOffsets and this margin, and is taken off before its path ends.
    static constexpr double POPUP_MARGIN = 12;
    static constexpr double POPUP_LIFT = 18;
    static constexpr uint32_t POPUP_SHOWN_MS = 450;
    // A miss and a heal sway, drawn off to the opposing side; a heavy hit shakes and tilts about
    // its top middle, any other number just shakes.
    static constexpr int32_t POPUP_SWING_MS = 520;
    static constexpr int32_t POPUP_FATAL_MS = 360;
    static constexpr int32_t POPUP_NORMAL_MS = 260;
    static constexpr double AVOID_POPUP_SHIFT = 20;
    static constexpr double HEAL_POPUP_SHIFT = 35;
    static constexpr uint32_t NOTICE_SHOWN_MS = 1200;
    static constexpr uint32_t NOTICE_CLOSING_MS = 500;
    static constexpr uint32_t BALLOON_FADE_MS = 700;
    static constexpr double SMALL_AURA_SCALE = 0.75;
    static constexpr double SKILL_START_LIFT = 20;
    static constexpr int32_t MUZZLE_SORT_OFFSET = 2;
    static constexpr int32_t SMOKE_SORT_OFFSET = 2;
    static constexpr int32_t AURA_SORT_OFFSET = 1;
    static constexpr int32_t GUARD_SORT_OFFSET = 80;
    static constexpr int32_t LOOPING_SORT_OFFSET = 200;
    static constexpr double SPEECH_WIDTH = 300;
    static constexpr int SPEECH_OPENING_MS = 150;
    static constexpr uint32_t SPEECH_BASE_MS = 1000;
    static constexpr uint32_t SPEECH_PER_CHARACTER_MS = 50;
    static constexpr double LISTENER_X = 568;
    static constexpr double LISTENER_Y = 320;

    // The path of an effect armature by name; none for a name that is not a plain word, since
    // names come from the settings.
    static std::optional<std::string> effectPath(std::string_view name);
    // Plays the label (else the fallback) once and hides the sprite at its end, or at once when
    // its armature lacks them; false then.
    static bool playThenHide(const std::shared_ptr<SkeletonSprite>& sprite, const std::string& label = "start",
                             double speed = -1, const std::string& fallback = {});
    // The engine's affection of a kind the rules name.
    static int32_t engineAffection(Affection kind);
    // How long the intro speech stays once its text shows: a second and 50 ms a character.
    static uint32_t speechMs(std::string_view text);

    // The armature the depth sort orders by the rules' depth key.
    class Armature : public CommonRoboSprite {
    public:
        int32_t sortIndex() const override { return sortKey; }
        int32_t sortKey = 0;
    };

    // Builds the robo's parts; the robo is the rules' and outlives the view until its Disposed cue.
    RoboView(const RoboSprite& robo, FieldLayers& layers, bool blurFilterOff);
    ~RoboView();
    RoboView(const RoboView&) = delete;
    RoboView& operator=(const RoboView&) = delete;

    // Follows the robo's position, visibility and depth.
    void sync();
    bool playAnime(std::string_view label, double speed, std::string_view next);
    void cue(RoboCue cue, double value);
    void affect(Affection kind, int32_t ms, double work);
    void impact(FieldPoint at);
    void dispose();
    bool disposed() const { return disposed_; }

    void popupCanNotUseBalloon(const std::string& key);
    void addGroundDamageEffect(uint32_t rgb);
    void removeGroundDamageEffect();
    // The hit flash, heavy for a fatal hit.
    void startDamageFlash(bool fatal);
    void showIntroSpeechBalloon(const std::string& text);
    // The robo's own handle of the sound, placed by the robo's position within the radius of the
    // listener at the screen's centre when the radius is above 0, restarted when playing.
    void playSound(const std::string& name, double volume, double radius);

    const RoboSprite& robo;
    const RoboLayout layout;
    const bool player;
    std::shared_ptr<zokr::ZoEntity> body;
    std::shared_ptr<Armature> armature;
    std::shared_ptr<zokr::ZoSprite> shadowSprite;
    std::shared_ptr<HpSpBar> hpSpBar;
    std::shared_ptr<zokr::ZoSprite> numCombinesSprite;
    std::shared_ptr<zokr::ZoSprite> readySprite;
    std::shared_ptr<zokr::ZoSprite> timeStopSprite;
    std::shared_ptr<SkeletonSprite> smokeSprite;
    std::shared_ptr<SkeletonSprite> impactEffectSprite;
    std::shared_ptr<SkeletonSprite> muzzleFlashSprite;
    // The second flash, on bone "muzzle_null1" where the armature has it.
    std::shared_ptr<SkeletonSprite> muzzleFlashSprite1;
    std::shared_ptr<SkeletonSprite> auraSprite;
    std::shared_ptr<SkeletonSprite> concentratedEffect;
    std::shared_ptr<SkeletonSprite> provokeEffect;
    std::shared_ptr<SkeletonSprite> guardEffect;
    std::shared_ptr<MessageWindowSprite> introSpeechBalloon;
    // Effects played once, each going when its animation ends.
    std::vector<std::pair<std::shared_ptr<zokr::ZoGroup>, std::shared_ptr<SkeletonSprite>>> oneShots;
    std::map<std::string, std::shared_ptr<plat::Sound>> sounds;
    std::shared_ptr<AbilityIconManager> buffIconManager;
    std::shared_ptr<AbilityIconManager> debuffIconManager;
    std::shared_ptr<SkillNameBalloon> skillNameBalloon;
    std::shared_ptr<zokr::ZoSprite> noTargetBalloon;
    std::shared_ptr<zokr::ZoSprite> canNotUseBalloon;
    // Made on the first number, each with its own path in robo coordinates; taken in turn.
    std::array<std::shared_ptr<zokr::ZoText>, POPUPS> popups;
    std::array<std::shared_ptr<zokr::ZoPath>, POPUPS> popupPaths;
    size_t popupIndex = 0;
    std::shared_ptr<DamageFlashEffect> damageFlash;
    std::shared_ptr<GroundDamageEffect> groundDamage;
    std::optional<plat::BitmapFilter> baseFilter;
    // Where balloons and icons go, in robo coordinates; the robo's top until the armature says.
    double backpackY;

private:
    void armatureReady();
    void buildShadow();
    void buildBar();
    void buildCombineMark();
    void buildIcons();
    std::shared_ptr<SkeletonSprite> effectSprite(const std::optional<std::string>& path, bool mirror);
    void makePopups();
    // From the info point known now.
    void placePopupPaths();
    void popup(RoboCue kind, const std::string& text);
    void setVisibleDamagePopups(bool b);
    // The HP/SP bar, combine mark and icon cyclers that skill moves hide while away from the cell,
    // and the damage numbers with them when asked.
    void setVisibleMoveOverlays(bool shown, bool withPopups);
    void showNotice(std::shared_ptr<zokr::ZoSprite>& balloon, const std::string& picture);
    void showSkillNameBalloon();
    void hideSkillNameBalloon(bool anime);
    void showOverlays(bool shown, bool escape);
    void showAura();
    void disposeAura();
    void showMuzzleFlash(int32_t index);
    // Plays the label once on the effect in the layer; it goes at the end of it, or at once when
    // its armature lacks the label.
    void playOnce(const std::shared_ptr<SkeletonSprite>& fx, const std::shared_ptr<zokr::ZoGroup>& layer,
                  const std::string& label = "start");
    void showSkillStartEffect();
    void showAnchorEffect(const std::string& name, int32_t sortOffset, std::shared_ptr<SkeletonSprite>* slot);
    // The concentrate or provoke effect: on the robo, "start" then "loop" until finished.
    void showLoopingEffect(std::shared_ptr<SkeletonSprite>& slot, const std::string& name);
    void finishLoopingEffect(std::shared_ptr<SkeletonSprite>& slot);
    void closeIntroSpeech();
    void sweepOneShots();
    void setLater(uint32_t ms, std::function<void()> fn);

    FieldLayers& layers_;
    zokr::ZoLife life_;
    std::string canNotUseKey_;
    // Which showing of each label its pending removal belongs to: a label taken again while up
    // stays for its own full time.
    std::array<uint32_t, POPUPS> popupShowings_{};
    // Also for labels made later.
    bool popupsVisible_ = true;
    bool introSpeechClosed_ = false;
    bool disposed_ = false;
};

} // namespace tav

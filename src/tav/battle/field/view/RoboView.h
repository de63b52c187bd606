// What is seen of one robo on the field: its armature (mirrored, tinted for the enemy, with its
// combine glow), shadow, HP/SP bar, combine mark, buff and debuff icons, skill-ready and
// time-stop icons, run smoke, muzzle flash and impact, damage pop-ups, hit flash and ground tint,
// and its balloons. It follows the rules' robo each frame and answers the robo's cues.
#pragma once

#include "tav/battle/field/FieldView.h"
#include "tav/battle/field/view/RoboLayout.h"
#include "tav/common/CommonRoboSprite.h"

#include "zokr/ZoSprite.h"
#include "zokr/text/ZoText.h"

#include "platform/bitmap/BitmapFilter.h"
#include "platform/bitmap/ColorMatrixFilter.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tav {

class AbilityIconManager;
class DamageFlashEffect;
class GroundDamageEffect;
class HpSpBar;
class RoboSprite;
class SkeletonSprite;
class SkillNameBalloon;
struct FieldLayers;

class RoboView {
public:
    // Red takes green, green takes blue, blue takes red.
    static const plat::ColorMatrixFilter COLORMATRIX_ENEMY;
    static constexpr size_t POPUPS = 7;
    static constexpr uint32_t NOTICE_SHOWN_MS = 1200;
    static constexpr uint32_t NOTICE_CLOSING_MS = 500;
    static constexpr uint32_t BALLOON_FADE_MS = 700;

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
    std::shared_ptr<AbilityIconManager> buffIconManager;
    std::shared_ptr<AbilityIconManager> debuffIconManager;
    std::shared_ptr<SkillNameBalloon> skillNameBalloon;
    std::shared_ptr<zokr::ZoSprite> noTargetBalloon;
    std::shared_ptr<zokr::ZoSprite> canNotUseBalloon;
    std::array<std::shared_ptr<zokr::ZoText>, POPUPS> popups;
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
    void popup(const std::string& text, uint32_t color);
    void showNotice(std::shared_ptr<zokr::ZoSprite>& balloon, const std::string& picture);
    void showSkillNameBalloon();
    void hideSkillNameBalloon(bool anime);
    void showOverlays(bool shown, bool escape);
    void setLater(uint32_t ms, std::function<void()> fn);

    FieldLayers& layers_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::string canNotUseKey_;
    size_t nextPopup_ = 0;
    bool disposed_ = false;
};

} // namespace tav
